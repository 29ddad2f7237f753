#pragma once

// Private to engine/Physics: eight lanes, two lane groups side by side, as one 256-bit register
// where the processor has AVX (the compiler's own vector type: in a function built for AVX it
// takes one instruction, elsewhere two SSE ones). The same single IEEE operations as SseFloat4, lane
// for lane (no fused multiply-add), so bit for bit the same results. Built with the SSE2 lanes.

#include "engine/Physics/Internal/Float4.h"

#if defined(KORVANTA_SSE2_LANES) && defined(__GNUC__)
#define KORVANTA_EIGHT_LANES 1

namespace Engine {

struct Float8 {
    typedef float Floats __attribute__((vector_size(32)));
    typedef int Ints __attribute__((vector_size(32)));
    typedef int Ints4 __attribute__((vector_size(16)));
    Floats v;

    struct Mask {
        Ints m;
        // Lane `lane` (0..7: the first group's four, then the second's).
        static KORVANTA_LANE_INLINE Mask OneLane(int lane) {
            Mask r{Ints{}};
            r.m[lane] = -1;
            return r;
        }
        // Every lane of group `group` (0 or 1).
        static KORVANTA_LANE_INLINE Mask Group(int group) {
            const int a = group == 0 ? -1 : 0, b = group == 0 ? 0 : -1;
            return {Ints{a, a, a, a, b, b, b, b}};
        }
    };

    static KORVANTA_LANE_INLINE Float8 Splat(float x) { return {Floats{x, x, x, x, x, x, x, x}}; }
    // The first group's lanes from `low`, the second's from `high`.
    static KORVANTA_LANE_INLINE Float8 Join(SseFloat4 low, SseFloat4 high) {
        return {__builtin_shufflevector(low.v, high.v, 0, 1, 2, 3, 4, 5, 6, 7)};
    }
    static KORVANTA_LANE_INLINE Float8 Load(const float* low, const float* high) {
        return Join(SseFloat4::Load(low), SseFloat4::Load(high));
    }
    static KORVANTA_LANE_INLINE Float8 Load(const float* p) { return Load(p, p + kLanes); }
    KORVANTA_LANE_INLINE SseFloat4 Low() const { return {__builtin_shufflevector(v, v, 0, 1, 2, 3)}; }
    KORVANTA_LANE_INLINE SseFloat4 High() const { return {__builtin_shufflevector(v, v, 4, 5, 6, 7)}; }
    KORVANTA_LANE_INLINE void Store(float* low, float* high) const {
        Low().Store(low);
        High().Store(high);
    }
    KORVANTA_LANE_INLINE void Store(float* p) const { Store(p, p + kLanes); }
    KORVANTA_LANE_INLINE float Lane(int i) const { return v[i]; }
};

template <>
constexpr int kGroupsOf<Float8> = 2;

KORVANTA_LANE_INLINE Float8 operator+(Float8 a, Float8 b) { return {a.v + b.v}; }
KORVANTA_LANE_INLINE Float8 operator-(Float8 a, Float8 b) { return {a.v - b.v}; }
KORVANTA_LANE_INLINE Float8 operator*(Float8 a, Float8 b) { return {a.v * b.v}; }
KORVANTA_LANE_INLINE Float8 operator/(Float8 a, Float8 b) { return {a.v / b.v}; }
// As the SSE instructions: the second operand when either is NaN.
KORVANTA_LANE_INLINE Float8 Min(Float8 a, Float8 b) { return {a.v < b.v ? a.v : b.v}; }
KORVANTA_LANE_INLINE Float8 Max(Float8 a, Float8 b) { return {a.v > b.v ? a.v : b.v}; }
KORVANTA_LANE_INLINE Float8 Abs(Float8 a) { return {(Float8::Floats)((Float8::Ints)a.v & 0x7fffffff)}; }
KORVANTA_LANE_INLINE Float8 WithSign(Float8 mag, Float8 sign) {
    return {(Float8::Floats)(((Float8::Ints)mag.v & 0x7fffffff) | ((Float8::Ints)sign.v & static_cast<int>(0x80000000u)))};
}
KORVANTA_LANE_INLINE Float8 FlipSign(Float8 a) { return {(Float8::Floats)((Float8::Ints)a.v ^ static_cast<int>(0x80000000u))}; }
KORVANTA_LANE_INLINE Float8 Sqrt(Float8 a) { return Float8::Join(Sqrt(a.Low()), Sqrt(a.High())); }
KORVANTA_LANE_INLINE Float8::Mask operator<=(Float8 a, Float8 b) { return {a.v <= b.v}; }
KORVANTA_LANE_INLINE Float8::Mask operator>(Float8 a, Float8 b) { return {a.v > b.v}; }
KORVANTA_LANE_INLINE Float8::Mask operator>=(Float8 a, Float8 b) { return {a.v >= b.v}; }
KORVANTA_LANE_INLINE Float8 Select(Float8::Mask m, Float8 a, Float8 b) { return {m.m ? a.v : b.v}; }
KORVANTA_LANE_INLINE Float8 KeepWhere(Float8::Mask m, Float8 a) { return {(Float8::Floats)(m.m & (Float8::Ints)a.v)}; }
// Every lane of one group's half.
KORVANTA_LANE_INLINE bool AllOfHalf(Float8::Ints4 half) { return _mm_movemask_ps((__m128)half) == 0xF; }
KORVANTA_LANE_INLINE bool All(Float8::Mask m) {
    return AllOfHalf(__builtin_shufflevector(m.m, m.m, 0, 1, 2, 3) & __builtin_shufflevector(m.m, m.m, 4, 5, 6, 7));
}
// Per group: set in all its lanes when every lane of the group is set, else clear.
KORVANTA_LANE_INLINE Float8::Mask AllPerGroup(Float8::Mask m) {
    const int a = AllOfHalf(__builtin_shufflevector(m.m, m.m, 0, 1, 2, 3)) ? -1 : 0;
    const int b = AllOfHalf(__builtin_shufflevector(m.m, m.m, 4, 5, 6, 7)) ? -1 : 0;
    return {Float8::Ints{a, a, a, a, b, b, b, b}};
}
// Each group's lane I in all of that group's lanes.
template <int I>
KORVANTA_LANE_INLINE Float8 Broadcast(Float8 a) {
    return {__builtin_shufflevector(a.v, a.v, I, I, I, I, 4 + I, 4 + I, 4 + I, 4 + I)};
}
// Each group's lane that the mask picks (at most one per group), in all of that group's lanes: the
// masked sum of SseFloat4's Broadcast, group by group.
KORVANTA_LANE_INLINE Float8 Broadcast(Float8 a, Float8::Mask lane) {
    Float8::Floats x = KeepWhere(lane, a).v;
    x = x + __builtin_shufflevector(x, x, 2, 3, 0, 1, 6, 7, 4, 5);
    return {x + __builtin_shufflevector(x, x, 1, 0, 3, 2, 5, 4, 7, 6)};
}

}  // namespace Engine

#endif
