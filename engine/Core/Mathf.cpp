#include "engine/Core/Mathf.h"

#include <array>

namespace Engine {

namespace {

// A fixed shuffle of 0..255, made once by a seeded Fisher-Yates pass so that noise is identical on
// every platform and run.
const std::array<std::uint8_t, 256>& PermutationTable() {
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t s = 0x9E3779B9u;
        for (int i = 255; i > 0; --i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            int j = static_cast<int>(s % static_cast<std::uint32_t>(i + 1));
            std::swap(t[static_cast<size_t>(i)], t[static_cast<size_t>(j)]);
        }
        return t;
    }();
    return table;
}

}  // namespace

int Mathf::Perm(int i) { return PermutationTable()[static_cast<size_t>(i & 255)]; }

float Mathf::PerlinNoise(float x, float y) {
    // Out of range (or NaN) coordinates would overflow the lattice conversion; answer the mid value.
    if (!(std::fabs(x) < 1e15f && std::fabs(y) < 1e15f)) return 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    // Wrap the lattice cell through 256 with a modulo that stays correct for negative coordinates.
    int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    float xf = x - fx, yf = y - fy;
    float u = Fade(xf), v = Fade(yf);
    int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
    float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
    float n = LerpUnclamped(x1, x2, v);  // about [-1, 1]
    return Clamp01(n * 0.5f + 0.5f);
}

}  // namespace Engine
