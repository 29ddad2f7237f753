#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// Scalar helpers shared by gameplay, physics and animation. Angles are degrees; everything is inline
// because these sit inside per-step loops.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive (denormal) float, not the machine epsilon: it is the floor used by
    // Approximately, so that tiny non-zero values still count as non-zero.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b, so a degenerate range never divides by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // Steps by at most maxDelta and never overshoots; a negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        return MoveTowards(current, current + d, maxDelta);
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Critically damped spring towards target (Game Programming Gems 4, 1.10). velocity is the
    // caller's state, in units per second; smoothTime in seconds (floored at 1e-4 so it never divides
    // by zero); maxSpeed in units per second; deltaTime in seconds.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Never overshoot the target.
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
        }
        return output;
    }
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }

    // Hermite ease between from and to, t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // t wrapped into [0, length). A non-positive length gives 0.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        float r = t - std::floor(t / length) * length;
        // Rounding can land exactly on length for tiny negative t.
        return r >= length ? 0.0f : Clamp(r, 0.0f, length);
    }
    // t bounced back and forth in [0, length].
    static float PingPong(float t, float length) {
        if (!(length > 0.0f)) return 0.0f;
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // 1 for zero as well as for positive values.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Equal within a relative 1e-6, with a tiny absolute floor for values near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static bool IsApproximatelyZero(float v) {
        float m = std::fabs(v);
        return m < std::max(1e-6f * m, Epsilon * 8.0f);
    }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    // Radians in, as the C library: these are the raw trigonometric functions.
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour (2.5 -> 2), as game code written against common engines expects.
    static float Round(float f) { return std::nearbyint(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

    // 2D gradient noise with values of about 0 to 1 (0.5 at integer lattice points).
    static float PerlinNoise(float x, float y);

private:
    static constexpr float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
    static float Grad(int hash, float x, float y) {
        switch (hash & 7) {
            case 0: return x + y;
            case 1: return -x + y;
            case 2: return x - y;
            case 3: return -x - y;
            case 4: return x;
            case 5: return -x;
            case 6: return y;
            default: return -y;
        }
    }
    static int Perm(int i);
};

}  // namespace Engine
