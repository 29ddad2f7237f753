#include "korvanta/Common/IntVariable.h"

#include <cstdint>

namespace Korvanta::Common {

// Signed overflow is undefined in C++; the sum wraps around instead, as a 32-bit register would.
void IntVariable::ApplyChange(int amount) {
    SetValue(static_cast<int>(static_cast<std::uint32_t>(Value()) + static_cast<std::uint32_t>(amount)));
}

}  // namespace Korvanta::Common
