#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// A seedable stream of random numbers, for components that want their own sequence apart from the
// shared Engine::Random. The generator is PCG32 (XSH-RR output of a 64-bit LCG, O'Neill 2014): only
// integer arithmetic, so a seed gives the same integers and the same Value()/Range() floats on every
// platform and library. The geometric helpers go through sqrt/sin/cos and so may differ in the last
// bit between C libraries.
class RandomStream {
public:
    // PCG32's internal state, enough to resume a sequence exactly.
    struct State {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        bool operator==(const State&) const = default;
    };

    RandomStream() { InitState(0); }
    explicit RandomStream(int seed) { InitState(seed); }

    // Restarts the sequence for this seed, on PCG32's default stream.
    void InitState(int seed) { Seed(static_cast<std::uint32_t>(seed), kDefaultSequence); }
    // PCG32's reference seeding (pcg32_srandom): a start state and a sequence selector; different
    // sequences give independent streams for the same start state.
    void Seed(std::uint64_t initState, std::uint64_t sequence) {
        _state = 0;
        _increment = (sequence << 1u) | 1u;
        NextUInt();
        _state += initState;
        NextUInt();
    }
    State GetState() const { return {_state, _increment}; }
    // An increment must be odd; an even one (not made by GetState) is forced odd.
    void SetState(const State& s) {
        _state = s.state;
        _increment = s.increment | 1u;
    }

    std::uint32_t NextUInt() {
        std::uint64_t old = _state;
        _state = old * 6364136223846793005ULL + _increment;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1], both ends included (24 bits of resolution).
    float Value() { return static_cast<float>(static_cast<double>(NextUInt() >> 8) / 16777215.0); }

    // Uniform in [min, max], both ends included.
    float Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

    // Uniform integer from min (included) towards max (excluded), in either order; min when equal.
    int Range(int min, int maxExclusive) {
        std::int64_t span = static_cast<std::int64_t>(maxExclusive) - min;
        if (span == 0) return min;
        if (span > 0) return static_cast<int>(min + static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(span))));
        return static_cast<int>(min - static_cast<std::int64_t>(Below(static_cast<std::uint32_t>(-span))));
    }

    // Uniform point in the ball of radius 1.
    Vector3 InsideUnitSphere() {
        for (;;) {
            Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.SqrMagnitude() <= 1.0f) return p;
        }
    }
    // Uniform point on the sphere of radius 1.
    Vector3 OnUnitSphere() {
        for (;;) {
            Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            float sq = p.SqrMagnitude();
            if (sq <= 1.0f && sq > 1e-6f) return p / std::sqrt(sq);
        }
    }
    // Uniform point in the disc of radius 1.
    Vector2 InsideUnitCircle() {
        for (;;) {
            Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.SqrMagnitude() <= 1.0f) return p;
        }
    }
    // Uniformly distributed rotation (Shoemake's method).
    Quaternion Rotation() {
        constexpr float twoPi = 6.28318530718f;
        float u1 = Value(), u2 = Value(), u3 = Value();
        float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
        return Quaternion{a * std::sin(twoPi * u2), a * std::cos(twoPi * u2), b * std::sin(twoPi * u3),
                          b * std::cos(twoPi * u3)}.Normalized();
    }

private:
    // The sequence behind PCG32's reference default increment 0xda3e39cb94b95bdb.
    static constexpr std::uint64_t kDefaultSequence = 0xda3e39cb94b95bdbULL >> 1;

    // Uniform in [0, bound) without modulo bias: draws that fall in the short last cycle are redrawn.
    std::uint32_t Below(std::uint32_t bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            std::uint32_t r = NextUInt();
            if (r >= threshold) return r % bound;
        }
    }

    std::uint64_t _state = 0;
    std::uint64_t _increment = 1;
};

}  // namespace Engine
