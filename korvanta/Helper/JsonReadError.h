#pragma once

#include <stdexcept>
#include <string>

namespace Korvanta::Helper {

// Thrown by the game's JSON converters when a value cannot be read; the reader of the document that
// holds the value decides what to do (the converters never guess a value).
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Korvanta::Helper
