/*
 * Turns a linear share of progress into an eased one, and looks curves up by name. Evaluate clamps
 * the share and settles both ends itself, then picks a formula, either inline or from the helpers,
 * which expect a share already within 0 to 1. Several in-out curves are built from their in curve
 * alone through InOut.
 */
#include "engine/Animation/Easing.h"

#include <cmath>

#include "engine/Core/Mathf.h"

namespace Engine {

namespace {

// Robert Penner's easing equations, written over a share t in [0, 1].
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// The elastic curves scale t by 10, so one full swing takes 0.3 of the run; the in-out pair scales
// by 20 and takes 0.225.
constexpr float ElasticPeriod = 2.0f * Mathf::PI / 3.0f;
constexpr float ElasticPeriodInOut = 2.0f * Mathf::PI / 4.5f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InQuart(float t) { return t * t * t * t; }
float InCubic(float t) { return t * t * t; }
float InQuad(float t) { return t * t; }
float InSine(float t) { return 1.0f - std::cos(t * Mathf::PI * 0.5f); }
// The power alone would give 2^-10, about 0.001, at zero.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// The floor at zero keeps rounding from handing sqrt a negative number, which would yield NaN.
float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // Exact ends matter because some formulas miss them: OutExpo at 1 would stop near 0.999.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;  // the share still to go
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InOutQuad: return InOut(t, InQuad);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return InOut(t, InCubic);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return InOut(t, InQuart);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: return InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - u * u));
        case Ease::InOutCirc: return InOut(t, InCirc);
        // Back and elastic curves leave the 0 to 1 range on the way; InBack at t = 0.5 is about
        // -0.088, so callers must accept such values.
        case Ease::InBack: return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: return 1.0f - (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
        case Ease::InOutBack: {
            const float s = BackOvershootInOut;
            if (t < 0.5f) {
                const float x = 2.0f * t;
                return x * x * ((s + 1.0f) * x - s) * 0.5f;
            }
            // Here x runs from -1 to 0, and both halves give 0.5 at the middle.
            const float x = 2.0f * t - 2.0f;
            return (x * x * ((s + 1.0f) * x + s) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the sine is -1, which makes both branches meet at 0.5.
            const float s = std::sin((20.0f * t - 11.125f) * ElasticPeriodInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // A value outside the listed cases eases linearly.
    return t;
}

// The match is exact and case-sensitive. On failure `ease` is left untouched, so a default set
// beforehand survives.
bool Easing::TryParse(std::string_view name, Ease& ease) {
    // A new curve needs an entry here as well as a case in Evaluate, or its name will not parse.
    static constexpr struct {
        std::string_view name;
        Ease ease;
    } names[] = {
        {"Linear", Ease::Linear},         {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},       {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
    for (const auto& n : names) {
        if (n.name == name) {
            ease = n.ease;
            return true;
        }
    }
    return false;
}

}  // namespace Engine
