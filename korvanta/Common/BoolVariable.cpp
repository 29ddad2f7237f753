/*
 * Replaces the flag on a change, and reads it through one shared check for both pointers and
 * references.
 */
#include "korvanta/Common/BoolVariable.h"

namespace Korvanta::Common {

void BoolVariable::ApplyChange(bool amount) { SetValue(amount); }

bool BoolVariable::ToBool(const BoolVariable* variable) {
    // Covers a destroyed variable as well as a null pointer, so Value() is called only on a live
    // one.
    if (!Engine::IsAlive(variable)) {
        Engine::Log::Error("Null reference from BoolVariable. Did you forget to assign it?");
        return false;
    }
    return variable->Value();
}

bool BoolVariable::ToBool(const Engine::Ref<BoolVariable>& variable) { return ToBool(variable.Get()); }

}  // namespace Korvanta::Common
