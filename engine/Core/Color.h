/*
 * Holds a colour as four floats, with arithmetic, blending and conversion to and from hue,
 * saturation and value. The operators treat alpha like the other channels and clamp nothing, so
 * sums and products can leave [0, 1]. The HSV pair splits the hue circle into six sectors, and
 * each direction undoes the other up to rounding for ordinary colours, except that alpha is
 * dropped and comes back as 1.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Engine {

// Linear RGBA, each channel a float normally in [0, 1] (HDR values above 1 are allowed).
struct Color {
    // A default colour is opaque black, unlike clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not the pure (1, 1, 0): green is a little lower and blue a little above 0, so comparing with
    // that colour gives false.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: white() * 0.5f is half transparent as well as half as bright.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // Equal within an absolute tolerance per channel, so equality does not carry over a chain of
    // close colours, and a NaN channel makes a colour unequal even to itself.
    bool operator==(const Color& o) const {
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f && std::fabs(a - o.a) < 1e-5f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 a channel becomes 0.8.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // The weights add up to 1, so a grey keeps its own level; alpha plays no part.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return std::max(r, std::max(g, b)); }

    // Hue, saturation and value each in [0, 1] (hue 0 and 1 are both red).
    static void RGBToHSV(const Color& c, float& h, float& s, float& v) {
        float max = c.MaxColorComponent();
        float min = std::min(c.r, std::min(c.g, c.b));
        float d = max - min;
        v = max;
        // Black has no largest channel to divide by, so its saturation is set to 0.
        s = max > 0.0f ? d / max : 0.0f;
        // Equal channels have no hue; leaving here also avoids dividing by zero below.
        if (d <= 0.0f) { h = 0.0f; return; }
        // Exact comparison works because max is a copy of one of the channels. For (1, 0, 0.5)
        // this gives -0.5, then -0.0833 after the division by 6, and the final step wraps it to
        // 0.9167.
        if (max == c.r) h = (c.g - c.b) / d;
        else if (max == c.g) h = 2.0f + (c.b - c.r) / d;
        else h = 4.0f + (c.r - c.g) / d;
        h /= 6.0f;
        if (h < 0.0f) h += 1.0f;
    }
    // Alpha 1. Hue wraps; without hdr the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true) {
        h = std::isfinite(h) ? h - std::floor(h) : 0.0f;
        float hs = h * 6.0f;
        // A tiny negative hue can round up to exactly 1 above, making hs 6; the remainder brings
        // that back to sector 0, red.
        int sector = static_cast<int>(hs) % 6;
        float f = hs - std::floor(hs);
        // Hue 0.9167 with s = v = 1 gives hs = 5.5, sector 5 and f = 0.5, so p = 0, q = 0.5 and
        // the colour is (1, 0, 0.5).
        float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
        Color c;
        switch (sector) {
            case 0: c = {v, t, p}; break;
            case 1: c = {q, v, p}; break;
            case 2: c = {p, v, t}; break;
            case 3: c = {p, q, v}; break;
            case 4: c = {t, p, v}; break;
            default: c = {v, p, q}; break;
        }
        if (!hdr) {
            c.r = std::clamp(c.r, 0.0f, 1.0f);
            c.g = std::clamp(c.g, 0.0f, 1.0f);
            c.b = std::clamp(c.b, 0.0f, 1.0f);
        }
        return c;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace Engine
