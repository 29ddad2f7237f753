#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/Common/PrimitiveVariable.h"

namespace Korvanta::Common {

// A shared flag. ApplyChange sets it (a flag has nothing to add).
class BoolVariable : public PrimitiveVariable<bool> {
public:
    using PrimitiveVariable<bool>::PrimitiveVariable;
    using PrimitiveVariable<bool>::ApplyChange;

    void ApplyChange(bool amount) override;

    // The flag of a variable that may be missing (an unassigned or destroyed asset): false, with an
    // error line, when there is none.
    static bool ToBool(const BoolVariable* variable);
    static bool ToBool(const Engine::Ref<BoolVariable>& variable);
    explicit operator bool() const { return Value(); }
};

}  // namespace Korvanta::Common
