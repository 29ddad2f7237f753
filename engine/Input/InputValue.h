#pragma once

#include <cmath>

#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// The value of one input control or action: a button or axis (dims 1), a two-axis control such as a
// stick or pointer delta (dims 2), or the accelerometer (dims 3). Unused components stay 0.
struct InputValue {
    float x = 0, y = 0, z = 0;
    int dims = 1;

    static InputValue Zero(int dims) { return InputValue{0, 0, 0, dims}; }

    // How far the control is pushed from rest: |x| for a single axis, the length otherwise.
    float Magnitude() const {
        if (dims == 1) return std::fabs(x);
        return std::sqrt(x * x + y * y + z * z);
    }
    Vector2 AsVector2() const { return {x, y}; }
    Vector3 AsVector3() const { return {x, y, z}; }

    // Exact: a change of the smallest amount is a change the action reports.
    bool operator==(const InputValue& o) const { return x == o.x && y == o.y && z == o.z && dims == o.dims; }
    bool operator!=(const InputValue& o) const { return !(*this == o); }
};

}  // namespace Engine
