#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// How a tweener moves a value of type T between its start and end. Lerp takes an eased share that may
// leave [0, 1] (Back and Elastic eases overshoot). Step is the change of one round, added once per
// round already played by Incremental loops; Add makes a relative end.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float s) { return a + (b - a) * s; }
    static float Add(float a, float b) { return a + b; }
    static float Step(float a, float b, int rounds) { return (b - a) * static_cast<float>(rounds); }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float s) { return a + (b - a) * s; }
    static Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
    static Vector2 Step(const Vector2& a, const Vector2& b, int rounds) { return (b - a) * static_cast<float>(rounds); }
};

// Vectors are moved component by component: Euler angles tweened as a Vector3 turn through the whole
// difference (0 to 720 is two full turns), never the shortest way.
template <>
struct TweenValue<Vector3> {
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float s) { return Vector3::LerpUnclamped(a, b, s); }
    static Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
    static Vector3 Step(const Vector3& a, const Vector3& b, int rounds) { return (b - a) * static_cast<float>(rounds); }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float s) { return Color::LerpUnclamped(a, b, s); }
    static Color Add(const Color& a, const Color& b) { return a + b; }
    static Color Step(const Color& a, const Color& b, int rounds) { return (b - a) * static_cast<float>(rounds); }
};

// Rotations take the shortest way; a relative end turns further from the start.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float s) {
        return Quaternion::SlerpUnclamped(a, b, s).Normalized();
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
};

// Text is written out from the front: after a share s of the tween, the first s of the longer text's
// characters (rounded to the nearest count) are the end text's, followed by what the start text has
// beyond them. The end is the end text exactly. Characters are UTF-8 code points, never split.
template <>
struct TweenValue<std::string> {
    static std::string Lerp(const std::string& a, const std::string& b, float s);
    static std::string Add(const std::string& a, const std::string& b) { return a + b; }
};

}  // namespace Engine
