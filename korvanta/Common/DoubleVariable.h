#pragma once

#include "korvanta/Common/PrimitiveVariable.h"

namespace Korvanta::Common {

// A shared double. ApplyChange adds the amount.
class DoubleVariable : public PrimitiveVariable<double> {
public:
    using PrimitiveVariable<double>::PrimitiveVariable;
    using PrimitiveVariable<double>::ApplyChange;

    void ApplyChange(double amount) override;
};

}  // namespace Korvanta::Common
