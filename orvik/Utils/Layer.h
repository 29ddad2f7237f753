#pragma once

namespace Orvik {

// A physics layer index (0..31) as an editor field.
struct Layer {
    int value = 0;
    operator int() const { return value; }
};

}  // namespace Orvik
