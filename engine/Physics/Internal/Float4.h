#pragma once

// Private to engine/Physics: four floats worked on side by side, for the wheel solver's lanes (four
// wheels at a time). Two types with the same operations: PlainFloat4 in plain C++, and SseFloat4 on
// SSE2 registers where the build has them (not with KORVANTA_PLAIN_LANES). Every operation is the
// same single IEEE operation in both, in the same order (no fused multiply-add), so the two give bit
// for bit the same results; `Float4` is the one the build picks.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(KORVANTA_PLAIN_LANES)
#define KORVANTA_SSE2_LANES 1
#include <emmintrin.h>
#endif

// The solver's helpers must inline: out of line, their register state goes through memory.
#if defined(__GNUC__)
#define KORVANTA_LANE_INLINE inline __attribute__((always_inline))
#else
#define KORVANTA_LANE_INLINE inline
#endif

namespace Engine {

constexpr int kLanes = 4;

// How many lane groups (of kLanes wheels) a lane type spans.
template <class F>
constexpr int kGroupsOf = 1;

struct PlainFloat4 {
    float v[kLanes];
    struct Mask {
        bool m[kLanes];
        static KORVANTA_LANE_INLINE Mask OneLane(int lane) { return {{lane == 0, lane == 1, lane == 2, lane == 3}}; }
    };

    static KORVANTA_LANE_INLINE PlainFloat4 Splat(float x) { return {{x, x, x, x}}; }
    static KORVANTA_LANE_INLINE PlainFloat4 Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
    KORVANTA_LANE_INLINE void Store(float* p) const {
        for (int i = 0; i < kLanes; ++i) p[i] = v[i];
    }
    KORVANTA_LANE_INLINE float Lane(int i) const { return v[i]; }
};

template <class Op>
KORVANTA_LANE_INLINE PlainFloat4 Each(const PlainFloat4& a, const PlainFloat4& b, Op op) {
    PlainFloat4 r;
    for (int i = 0; i < kLanes; ++i) r.v[i] = op(a.v[i], b.v[i]);
    return r;
}
template <class Op>
KORVANTA_LANE_INLINE PlainFloat4::Mask Compare(const PlainFloat4& a, const PlainFloat4& b, Op op) {
    PlainFloat4::Mask r;
    for (int i = 0; i < kLanes; ++i) r.m[i] = op(a.v[i], b.v[i]);
    return r;
}

KORVANTA_LANE_INLINE PlainFloat4 operator+(PlainFloat4 a, PlainFloat4 b) { return Each(a, b, [](float x, float y) { return x + y; }); }
KORVANTA_LANE_INLINE PlainFloat4 operator-(PlainFloat4 a, PlainFloat4 b) { return Each(a, b, [](float x, float y) { return x - y; }); }
KORVANTA_LANE_INLINE PlainFloat4 operator*(PlainFloat4 a, PlainFloat4 b) { return Each(a, b, [](float x, float y) { return x * y; }); }
KORVANTA_LANE_INLINE PlainFloat4 operator/(PlainFloat4 a, PlainFloat4 b) { return Each(a, b, [](float x, float y) { return x / y; }); }
// As the SSE instructions: the second operand when either is NaN.
KORVANTA_LANE_INLINE PlainFloat4 Min(PlainFloat4 a, PlainFloat4 b) { return Each(a, b, [](float x, float y) { return x < y ? x : y; }); }
KORVANTA_LANE_INLINE PlainFloat4 Max(PlainFloat4 a, PlainFloat4 b) { return Each(a, b, [](float x, float y) { return x > y ? x : y; }); }
KORVANTA_LANE_INLINE std::uint32_t Bits(float x) {
    std::uint32_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}
KORVANTA_LANE_INLINE float FromBits(std::uint32_t u) {
    float x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}
KORVANTA_LANE_INLINE PlainFloat4 Abs(PlainFloat4 a) {
    return Each(a, a, [](float x, float) { return FromBits(Bits(x) & 0x7fffffffu); });
}
// The magnitude of `mag` with the sign of `sign`.
KORVANTA_LANE_INLINE PlainFloat4 WithSign(PlainFloat4 mag, PlainFloat4 sign) {
    return Each(mag, sign, [](float m, float s) { return FromBits((Bits(m) & 0x7fffffffu) | (Bits(s) & 0x80000000u)); });
}
KORVANTA_LANE_INLINE PlainFloat4 FlipSign(PlainFloat4 a) {
    return Each(a, a, [](float x, float) { return FromBits(Bits(x) ^ 0x80000000u); });
}
KORVANTA_LANE_INLINE PlainFloat4 Sqrt(PlainFloat4 a) { return Each(a, a, [](float x, float) { return __builtin_sqrtf(x); }); }
KORVANTA_LANE_INLINE PlainFloat4::Mask operator<=(PlainFloat4 a, PlainFloat4 b) { return Compare(a, b, [](float x, float y) { return x <= y; }); }
KORVANTA_LANE_INLINE PlainFloat4::Mask operator>(PlainFloat4 a, PlainFloat4 b) { return Compare(a, b, [](float x, float y) { return x > y; }); }
KORVANTA_LANE_INLINE PlainFloat4::Mask operator>=(PlainFloat4 a, PlainFloat4 b) { return Compare(a, b, [](float x, float y) { return x >= y; }); }
// Masked-off lanes of a selection are +0, as an SSE and-mask leaves them.
KORVANTA_LANE_INLINE PlainFloat4 Select(PlainFloat4::Mask m, PlainFloat4 a, PlainFloat4 b) {
    PlainFloat4 r;
    for (int i = 0; i < kLanes; ++i) r.v[i] = m.m[i] ? a.v[i] : b.v[i];
    return r;
}
// `a` where the mask is set, +0 elsewhere.
KORVANTA_LANE_INLINE PlainFloat4 KeepWhere(PlainFloat4::Mask m, PlainFloat4 a) {
    PlainFloat4 r;
    for (int i = 0; i < kLanes; ++i) r.v[i] = m.m[i] ? a.v[i] : 0.0f;
    return r;
}
KORVANTA_LANE_INLINE bool All(PlainFloat4::Mask m) { return m.m[0] && m.m[1] && m.m[2] && m.m[3]; }
// Every lane set when all are, else none (a lane type is one lane group).
KORVANTA_LANE_INLINE PlainFloat4::Mask AllPerGroup(PlainFloat4::Mask m) {
    const bool all = All(m);
    return {{all, all, all, all}};
}
template <int I>
KORVANTA_LANE_INLINE PlainFloat4 Broadcast(PlainFloat4 a) { return PlainFloat4::Splat(a.v[I]); }
// The one lane a mask picks, in every lane.
KORVANTA_LANE_INLINE PlainFloat4 Broadcast(PlainFloat4 a, PlainFloat4::Mask lane) {
    for (int i = 0; i < kLanes; ++i)
        if (lane.m[i]) return PlainFloat4::Splat(a.v[i]);
    return PlainFloat4::Splat(0.0f);
}

#if defined(KORVANTA_SSE2_LANES)
struct SseFloat4 {
    __m128 v;
    struct Mask {
        __m128 m;
        static KORVANTA_LANE_INLINE Mask OneLane(int lane) {
            return {_mm_castsi128_ps(_mm_set_epi32(lane == 3 ? -1 : 0, lane == 2 ? -1 : 0, lane == 1 ? -1 : 0, lane == 0 ? -1 : 0))};
        }
    };

    static KORVANTA_LANE_INLINE SseFloat4 Splat(float x) { return {_mm_set1_ps(x)}; }
    static KORVANTA_LANE_INLINE SseFloat4 Load(const float* p) { return {_mm_loadu_ps(p)}; }
    KORVANTA_LANE_INLINE void Store(float* p) const { _mm_storeu_ps(p, v); }
    KORVANTA_LANE_INLINE float Lane(int i) const {
        alignas(16) float x[kLanes];
        _mm_store_ps(x, v);
        return x[i];
    }
};

KORVANTA_LANE_INLINE SseFloat4 operator+(SseFloat4 a, SseFloat4 b) { return {_mm_add_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4 operator-(SseFloat4 a, SseFloat4 b) { return {_mm_sub_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4 operator*(SseFloat4 a, SseFloat4 b) { return {_mm_mul_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4 operator/(SseFloat4 a, SseFloat4 b) { return {_mm_div_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4 Min(SseFloat4 a, SseFloat4 b) { return {_mm_min_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4 Max(SseFloat4 a, SseFloat4 b) { return {_mm_max_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE __m128 AbsMask() { return _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)); }
KORVANTA_LANE_INLINE __m128 SignMask() { return _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u))); }
KORVANTA_LANE_INLINE SseFloat4 Abs(SseFloat4 a) { return {_mm_and_ps(a.v, AbsMask())}; }
KORVANTA_LANE_INLINE SseFloat4 WithSign(SseFloat4 mag, SseFloat4 sign) {
    return {_mm_or_ps(_mm_and_ps(mag.v, AbsMask()), _mm_and_ps(sign.v, SignMask()))};
}
KORVANTA_LANE_INLINE SseFloat4 FlipSign(SseFloat4 a) { return {_mm_xor_ps(a.v, SignMask())}; }
KORVANTA_LANE_INLINE SseFloat4 Sqrt(SseFloat4 a) { return {_mm_sqrt_ps(a.v)}; }
KORVANTA_LANE_INLINE SseFloat4::Mask operator<=(SseFloat4 a, SseFloat4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4::Mask operator>(SseFloat4 a, SseFloat4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4::Mask operator>=(SseFloat4 a, SseFloat4 b) { return {_mm_cmpge_ps(a.v, b.v)}; }
KORVANTA_LANE_INLINE SseFloat4 Select(SseFloat4::Mask m, SseFloat4 a, SseFloat4 b) {
    return {_mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v))};
}
KORVANTA_LANE_INLINE SseFloat4 KeepWhere(SseFloat4::Mask m, SseFloat4 a) { return {_mm_and_ps(m.m, a.v)}; }
KORVANTA_LANE_INLINE bool All(SseFloat4::Mask m) { return _mm_movemask_ps(m.m) == 0xF; }
KORVANTA_LANE_INLINE SseFloat4::Mask AllPerGroup(SseFloat4::Mask m) {
    return {_mm_castsi128_ps(_mm_set1_epi32(All(m) ? -1 : 0))};
}
template <int I>
KORVANTA_LANE_INLINE SseFloat4 Broadcast(SseFloat4 a) { return {_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(I, I, I, I))}; }
// A masked sum in registers: exact, since every other lane is +0.
KORVANTA_LANE_INLINE SseFloat4 Broadcast(SseFloat4 a, SseFloat4::Mask lane) {
    __m128 x = _mm_and_ps(a.v, lane.m);
    x = _mm_add_ps(x, _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 0, 3, 2)));
    return {_mm_add_ps(x, _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 3, 0, 1)))};
}

using Float4 = SseFloat4;
#else
using Float4 = PlainFloat4;
#endif

}  // namespace Engine
