#pragma once

#include "korvanta/Helper/CustomReferenceAttribute.h"

namespace Korvanta {

// The reference-filling tool leaves this field alone.
struct SkipField : CustomReferenceAttribute {};

}  // namespace Korvanta
