#pragma once

// Private to engine/Physics: K lane values of one lane type side by side, each part on its own lane
// groups, so that the sub-steps of several bodies run as one instruction stream. A body's sub-steps are one long
// chain of dependent operations, which leaves most of the processor idle; K independent chains
// interleaved fill it. Every operation is the part type's own, part by part, so each body gets bit
// for bit what it gets alone.

#include "engine/Physics/Internal/Float4.h"

// Loops over the parts are written out in full: with constant indices every part can stay in
// registers, where a loop would keep them in memory.
#if defined(__GNUC__)
#define KORVANTA_EACH_PART _Pragma("GCC unroll 16")
#else
#define KORVANTA_EACH_PART
#endif

namespace Engine {

template <class M, int K>
struct WideMask {
    M part[K];
};

template <class F, int K>
struct WideFloat4 {
    using Part = F;
    using Mask = WideMask<typename F::Mask, K>;
    F part[K];

    static KORVANTA_LANE_INLINE WideFloat4 Splat(float x) {
        WideFloat4 r;
        KORVANTA_EACH_PART
        for (int k = 0; k < K; ++k) r.part[k] = F::Splat(x);
        return r;
    }
};

// Whether a lane type is a wide one, and its parts (a plain lane type is one).
template <class F>
constexpr bool kIsWide = false;
template <class F, int K>
constexpr bool kIsWide<WideFloat4<F, K>> = true;
template <class F, int K>
constexpr int kGroupsOf<WideFloat4<F, K>> = K * kGroupsOf<F>;
template <class F>
constexpr int kPartsOf = 1;
template <class F, int K>
constexpr int kPartsOf<WideFloat4<F, K>> = K;

template <class F, int K, class Op>
KORVANTA_LANE_INLINE WideFloat4<F, K> EachPart(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b, Op op) {
    WideFloat4<F, K> r;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) r.part[k] = op(a.part[k], b.part[k]);
    return r;
}
template <class F, int K, class Op>
KORVANTA_LANE_INLINE WideMask<typename F::Mask, K> ComparePart(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b, Op op) {
    WideMask<typename F::Mask, K> r;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) r.part[k] = op(a.part[k], b.part[k]);
    return r;
}

template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> operator+(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return EachPart(a, b, [](F x, F y) { return x + y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> operator-(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return EachPart(a, b, [](F x, F y) { return x - y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> operator*(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return EachPart(a, b, [](F x, F y) { return x * y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> operator/(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return EachPart(a, b, [](F x, F y) { return x / y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> Min(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return EachPart(a, b, [](F x, F y) { return Min(x, y); });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> Max(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return EachPart(a, b, [](F x, F y) { return Max(x, y); });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> Abs(const WideFloat4<F, K>& a) {
    return EachPart(a, a, [](F x, F) { return Abs(x); });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> WithSign(const WideFloat4<F, K>& mag, const WideFloat4<F, K>& sign) {
    return EachPart(mag, sign, [](F m, F s) { return WithSign(m, s); });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> FlipSign(const WideFloat4<F, K>& a) {
    return EachPart(a, a, [](F x, F) { return FlipSign(x); });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> Sqrt(const WideFloat4<F, K>& a) {
    return EachPart(a, a, [](F x, F) { return Sqrt(x); });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideMask<typename F::Mask, K> operator<=(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return ComparePart(a, b, [](F x, F y) { return x <= y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideMask<typename F::Mask, K> operator>(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return ComparePart(a, b, [](F x, F y) { return x > y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideMask<typename F::Mask, K> operator>=(const WideFloat4<F, K>& a, const WideFloat4<F, K>& b) {
    return ComparePart(a, b, [](F x, F y) { return x >= y; });
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> Select(const WideMask<typename F::Mask, K>& m, const WideFloat4<F, K>& a,
                                             const WideFloat4<F, K>& b) {
    WideFloat4<F, K> r;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) r.part[k] = Select(m.part[k], a.part[k], b.part[k]);
    return r;
}
template <class F, int K>
KORVANTA_LANE_INLINE WideFloat4<F, K> KeepWhere(const WideMask<typename F::Mask, K>& m, const WideFloat4<F, K>& a) {
    WideFloat4<F, K> r;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) r.part[k] = KeepWhere(m.part[k], a.part[k]);
    return r;
}
// Every lane of every part.
template <class M, int K>
KORVANTA_LANE_INLINE bool All(const WideMask<M, K>& m) {
    bool all = true;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) all = all && All(m.part[k]);
    return all;
}
// Per part: set in all its lanes when every lane of the part is set, else clear.
template <class M, int K>
KORVANTA_LANE_INLINE WideMask<M, K> AllPerGroup(const WideMask<M, K>& m) {
    WideMask<M, K> r;
    KORVANTA_EACH_PART
    for (int k = 0; k < K; ++k) r.part[k] = AllPerGroup(m.part[k]);
    return r;
}

}  // namespace Engine
