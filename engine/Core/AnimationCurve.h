#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Core/Keyframe.h"
#include "engine/Core/WrapMode.h"

namespace Engine {

// A designer-authored curve: keys sorted by time, Hermite segments between them (cubic Bezier in
// time where a side is weighted), and wrap modes for times before the first and after the last key.
// Keys always stay sorted and never hold a non-finite time, so Evaluate can binary-search them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 with no keys; the key's value with one key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Sorted by time, equal times kept in the given order (a vertical jump). Keys with a NaN or
    // infinite time are dropped with a warning.
    void SetKeys(std::vector<Keyframe> keys);
    // Number of keys.
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys[static_cast<size_t>(index)]; }

    // Index of the new key, or -1 when a key already sits at that time (or the time is not finite).
    // The (time, value) form gets flat tangents.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at index and returns its new index. When another key already sits at the new
    // time, the moved key keeps its old time. -1 for an index out of range.
    int MoveKey(int index, const Keyframe& key);
    // An index out of range is logged and ignored.
    void RemoveKey(int index);
    void ClearKeys() { _keys.clear(); }

    WrapMode PreWrapMode() const { return _preWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    WrapMode PostWrapMode() const { return _postWrapMode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

    // Straight line through two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: an S from start to end.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    bool operator==(const AnimationCurve&) const = default;

private:
    static float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time);
    // Index of the first key whose time is greater than `time`.
    size_t UpperBound(float time) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::Clamp;
    WrapMode _postWrapMode = WrapMode::Clamp;
};

}  // namespace Engine
