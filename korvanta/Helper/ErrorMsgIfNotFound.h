#pragma once

#include <string>

namespace Korvanta {

// The message the reference-filling tool shows when it finds nothing for the field.
struct ErrorMsgIfNotFound {
    std::string ErrorMsg;
};

}  // namespace Korvanta
