#pragma once

#include "korvanta/Common/PrimitiveVariable.h"

namespace Korvanta::Common {

// A shared signed 32-bit integer. ApplyChange adds the amount, wrapping around on overflow.
class IntVariable : public PrimitiveVariable<int> {
public:
    using PrimitiveVariable<int>::PrimitiveVariable;
    using PrimitiveVariable<int>::ApplyChange;

    void ApplyChange(int amount) override;
};

}  // namespace Korvanta::Common
