#pragma once

#include <array>
#include <vector>

#include "engine/Input/InputValue.h"

namespace Engine {

enum class CompositeType { None, Axis1D, OneModifier, TwoModifiers };

// A binding of an action resolved to control storage, evaluated every input update.
struct ActionBinding {
    struct Source {
        int control = -1;
        int offset = 0;
        int dims = 1;
        bool active = true;  // false while the asset's device list leaves it out
    };
    using Sources = std::vector<Source>;

    int bindingIndex = -1;  // index in the map's binding list (the composite's own row for one)
    CompositeType composite = CompositeType::None;
    Sources sources;                 // a plain binding's controls (several for "<Gamepad>")
    std::array<Sources, 3> parts;    // composite parts: negative/positive, modifier(s), binding
    int dims = 1;
    bool active = true;              // false while the asset's binding mask leaves it out
    InputValue last;                 // value at the previous update (pass-through actions)

    // The value now; the most actuated of several controls wins, the first on a tie.
    InputValue Evaluate(const float* data) const;
};

}  // namespace Engine
