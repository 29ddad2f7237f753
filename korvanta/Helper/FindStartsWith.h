#pragma once

#include <string>

#include "korvanta/Helper/CustomReferenceAttribute.h"

namespace Korvanta {

// The field is filled with an object whose name begins with a text.
struct FindStartsWith : CustomReferenceAttribute {
    std::string starts;  // the object's name begins with this text
};

}  // namespace Korvanta
