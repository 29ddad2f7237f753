#pragma once

#include <string>

#include "korvanta/Helper/CustomReferenceAttribute.h"

namespace Korvanta {

// The field is filled by a finder operation of the class, named here.
struct CustomFinder : CustomReferenceAttribute {
    std::string FunctionName;  // the finder operation of the marked class
};

}  // namespace Korvanta
