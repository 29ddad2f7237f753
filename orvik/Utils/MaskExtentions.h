#pragma once

namespace Orvik {

struct MaskExtentions {
    // Whether the mask has the bit of that layer (layers wrap at 32).
    static bool LayerInMask(int mask, int layer) {
        return ((static_cast<unsigned>(mask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
    }
};

}  // namespace Orvik
