/*
 * Stores keyframes sorted by finite time and turns a time into a value. The constructors and the
 * factory functions go through SetKeys, which filters and sorts, while AddKey and MoveKey keep the
 * order by inserting at the slot UpperBound gives. Evaluate first brings an outside time into the
 * key range or answers with an end value, then uses UpperBound to pick two neighbouring keys for
 * EvaluateSegment. That order matters, because EvaluateSegment divides by the time between its
 * keys and relies on the search never handing it two keys at the same time.
 */
#include "engine/Core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A NaN time would break the ordering the sort and the binary search rely on.
    size_t before = keys.size();
    std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
    if (keys.size() != before) {
        Log::Warning("AnimationCurve: dropped " + std::to_string(before - keys.size()) +
                     " key(s) with a non-finite time");
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

// Being past all keys with an equal time makes the later key win at a vertical jump: with keys at
// 0, 1, 1, 2 a time of 1 gives 3, so the segment starts at the second of the two equal keys.
size_t AnimationCurve::UpperBound(float time) const {
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<size_t>(it - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    size_t at = UpperBound(key.time);
    // UpperBound lands just after an equal time, so the key before the slot is the only one that
    // can clash. Unlike SetKeys, this refuses a second key at the same time.
    if (at > 0 && _keys[at - 1].time == key.time) return -1;
    _keys.insert(_keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    return static_cast<int>(at);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    // Copied before the erase, because key may refer to an element of this very curve, which the
    // erase would shift or remove.
    Keyframe moved = key;
    float oldTime = _keys[static_cast<size_t>(index)].time;
    // Erased before the clash test so that the key's own old time does not count as taken, and
    // before the search so that the index found is the final one. Moving index 0 of times 0, 1, 2
    // to 1.5 searches 1, 2 and returns 1.
    _keys.erase(_keys.begin() + index);
    bool taken = !std::isfinite(moved.time) ||
                 std::any_of(_keys.begin(), _keys.end(), [&](const Keyframe& k) { return k.time == moved.time; });
    if (taken) moved.time = oldTime;
    size_t at = UpperBound(moved.time);
    _keys.insert(_keys.begin() + static_cast<std::ptrdiff_t>(at), moved);
    return static_cast<int>(at);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        Log::Error("AnimationCurve::RemoveKey: index " + std::to_string(index) + " out of range (" +
                   std::to_string(Length()) + " keys)");
        return;
    }
    _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    const size_t n = _keys.size();
    if (n == 0) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // A NaN time compares false with everything, so it is answered here instead of reaching the
    // search.
    if (n == 1 || std::isnan(time)) return first.value;

    // A time exactly on the last key is not wrapped; it falls through to the search and gives the
    // last key's value, even under Loop.
    if (time < first.time || time > last.time) {
        WrapMode mode = time < first.time ? _preWrapMode : _postWrapMode;
        float length = last.time - first.time;
        // Wrapping needs a positive range and a finite time. Without them, as when all keys share
        // one time, the nearer end value is held.
        bool wraps = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0.0f && std::isfinite(time);
        if (!wraps) return time < first.time ? first.value : last.value;
        // The wrap works on the offset from the first key, which is added back afterwards, so
        // curves need not start at time 0.
        time = first.time + (mode == WrapMode::Loop ? Mathf::Repeat(time - first.time, length)
                                                    : Mathf::PingPong(time - first.time, length));
    }

    size_t at = UpperBound(time);
    // These two checks keep both key indices valid, also when the wrapped time lands on the last
    // key or rounding leaves it just outside the range.
    if (at >= n) return last.value;
    if (at == 0) return first.value;
    return EvaluateSegment(_keys[at - 1], _keys[at], time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    // Callers guarantee k0.time <= time < k1.time, so dt is positive.
    double dt = static_cast<double>(k1.time) - k0.time;
    // A non-finite tangent on either side makes the segment a step: it holds the left value until
    // the right key's time is reached.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    double u = (time - static_cast<double>(k0.time)) / dt;
    double v0 = k0.value, v1 = k1.value;

    if (!k0.OutWeighted() && !k1.InWeighted()) {
        // Tangents are value per unit of time, while the polynomial runs over u from 0 to 1, hence
        // the scaling by dt. With flat tangents from 0 to 1, u = 0.25 gives 3 * 0.0625 - 2 *
        // 0.015625 = 0.15625.
        double m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
        double u2 = u * u, u3 = u2 * u;
        return static_cast<float>((2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * v1 +
                                  (u3 - u2) * m1);
    }

    // Weighted: a cubic Bezier in (time, value) whose inner control points sit at the weights'
    // fractions of the segment; the unweighted side keeps one third, which is the Hermite shape.
    constexpr double third = 1.0 / 3.0;
    double w0 = k0.OutWeighted() ? std::clamp(static_cast<double>(k0.outWeight), 0.0, 1.0) : third;
    double w1 = k1.InWeighted() ? std::clamp(static_cast<double>(k1.inWeight), 0.0, 1.0) : third;
    double x1 = w0, x2 = 1.0 - w1;
    // Each inner point lies on its key's tangent line. With v0 = 1, dt = 2, an out tangent of 3
    // and weight 0.5, the point is x1 = 0.5, y1 = 1 + 0.5 * 2 * 3 = 4.
    double y1 = v0 + w0 * dt * k0.outTangent, y2 = v1 - w1 * dt * k1.inTangent;

    auto bezier = [](double p0, double p1, double p2, double p3, double s) {
        double r = 1.0 - s;
        return r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3;
    };
    auto bezierSlope = [](double p0, double p1, double p2, double p3, double s) {
        double r = 1.0 - s;
        return 3 * r * r * (p1 - p0) + 6 * r * s * (p2 - p1) + 3 * s * s * (p3 - p2);
    };

    // Find s with x(s) = u. x(0) = 0 <= u < 1 = x(1), so a bracket always exists; Newton steps that
    // leave the bracket fall back to bisection, which keeps non-monotonic weight pairs safe.
    double lo = 0.0, hi = 1.0, s = u;
    for (int i = 0; i < 32; ++i) {
        double err = bezier(0.0, x1, x2, 1.0, s) - u;
        if (std::fabs(err) < 1e-9) break;
        // x(s) below u means the root lies to the right, so s becomes the new lower end; otherwise
        // it becomes the upper one.
        if (err < 0) lo = s; else hi = s;
        double slope = bezierSlope(0.0, x1, x2, 1.0, s);
        // A zero slope has no Newton step; lo - 1 is deliberately outside the bracket, so the next
        // line bisects.
        double next = slope != 0.0 ? s - err / slope : lo - 1.0;
        s = (next > lo && next < hi) ? next : 0.5 * (lo + hi);
    }
    return static_cast<float>(bezier(v0, y1, y2, v1, s));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Swapped ends still work: from (2, 10) to (0, 0) the slope is -10 / -2 = 5, and SetKeys puts
    // the keys in order.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

}  // namespace Engine
