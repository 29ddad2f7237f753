/*
 * Adds a signed amount to the shared float without clamping it.
 */
#include "korvanta/Common/FloatVariable.h"

namespace Korvanta::Common {

void FloatVariable::ApplyChange(float amount) { SetValue(Value() + amount); }

}  // namespace Korvanta::Common
