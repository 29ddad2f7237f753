/*
 * Turns a binding's control sources into one value, reading floats straight from the storage array
 * it is given. Plain bindings take their strongest active source; composites combine the actuation
 * of their parts. Nothing is stored between calls.
 */
#include "engine/Input/ActionBinding.h"

#include <algorithm>

#include "engine/Input/ButtonControl.h"

namespace Engine {

namespace {

InputValue ReadSource(const ActionBinding::Source& s, const float* data) {
    InputValue v = InputValue::Zero(s.dims);
    const float* p = data + s.offset;
    v.x = p[0];
    if (s.dims > 1) v.y = p[1];
    if (s.dims > 2) v.z = p[2];
    return v;
}

// The comparison is strict, so a later source must beat the earlier one: 0.4 then 0.7 picks 0.7.
// With no active source above rest the result is zero.
InputValue MostActuated(const ActionBinding::Sources& sources, const float* data, int dims) {
    InputValue best = InputValue::Zero(dims);
    float bestMagnitude = 0.0f;
    for (const ActionBinding::Source& s : sources) {
        if (!s.active) continue;
        const InputValue v = ReadSource(s, data);
        const float m = v.Magnitude();
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
        }
    }
    // The winner may have another shape than the binding, so the binding's own dims are put back.
    best.dims = dims;
    return best;
}

float Actuation(const ActionBinding::Sources& sources, const float* data) {
    float best = 0.0f;
    for (const ActionBinding::Source& s : sources)
        if (s.active) best = std::max(best, ReadSource(s, data).Magnitude());
    return best;
}

bool Held(const ActionBinding::Sources& sources, const float* data) {
    return Actuation(sources, data) >= ButtonControl::PressPoint;
}

}  // namespace

InputValue ActionBinding::Evaluate(const float* data) const {
    switch (composite) {
        case CompositeType::None:
            return MostActuated(sources, data, dims);
        // Negative at 0.3 and positive at 1 give 0.7. The clamp matters for sources that exceed 1:
        // 3 against 0 gives 1.
        case CompositeType::Axis1D: {
            // Both sides pressed cancel out.
            const float v = Actuation(parts[1], data) - Actuation(parts[0], data);
            return {std::clamp(v, -1.0f, 1.0f), 0, 0, 1};
        }
        case CompositeType::OneModifier:
            // The modifier only gates: at 0.5 or more the bound control passes unscaled, below
            // that the result is rest.
            return Held(parts[0], data) ? MostActuated(parts[2], data, dims) : InputValue::Zero(dims);
        case CompositeType::TwoModifiers:
            return Held(parts[0], data) && Held(parts[1], data) ? MostActuated(parts[2], data, dims)
                                                                : InputValue::Zero(dims);
    }
    return InputValue::Zero(dims);
}

}  // namespace Engine
