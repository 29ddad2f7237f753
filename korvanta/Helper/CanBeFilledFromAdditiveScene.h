#pragma once

#include "korvanta/Helper/CustomReferenceAttribute.h"

namespace Korvanta {

// The field may be filled from an object of an additive scene.
struct CanBeFilledFromAdditiveScene : CustomReferenceAttribute {};

}  // namespace Korvanta
