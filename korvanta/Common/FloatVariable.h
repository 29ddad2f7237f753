#pragma once

#include "korvanta/Common/PrimitiveVariable.h"

namespace Korvanta::Common {

// A shared float. ApplyChange adds the amount.
class FloatVariable : public PrimitiveVariable<float> {
public:
    using PrimitiveVariable<float>::PrimitiveVariable;
    using PrimitiveVariable<float>::ApplyChange;

    void ApplyChange(float amount) override;
};

}  // namespace Korvanta::Common
