/*
 * Adds a signed amount to the shared double without clamping it.
 */
#include "korvanta/Common/DoubleVariable.h"

namespace Korvanta::Common {

void DoubleVariable::ApplyChange(double amount) { SetValue(Value() + amount); }

}  // namespace Korvanta::Common
