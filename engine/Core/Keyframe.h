#pragma once

#include <ostream>

namespace Engine {

// Which tangents of a key use their weight. Stored as these integers in saved key-frame texts.
enum class WeightedMode : int {
    None = 0,
    In = 1,
    Out = 2,
    Both = 3,
};

// One key of an AnimationCurve. Tangents are slopes (value units per time unit); an infinite tangent
// makes the segment on that side a step. Weights are fractions of the segment's duration, in [0, 1],
// and only matter on a weighted side; one third reproduces the unweighted Hermite shape.
struct Keyframe {
    float time = 0;        // curve time units (usually seconds)
    float value = 0;       // curve value units
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
    WeightedMode weightedMode = WeightedMode::None;
    float inWeight = 1.0f / 3.0f;
    float outWeight = 1.0f / 3.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_, float inWeight_, float outWeight_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_), inWeight(inWeight_), outWeight(outWeight_) {}

    constexpr bool InWeighted() const { return (static_cast<int>(weightedMode) & static_cast<int>(WeightedMode::In)) != 0; }
    constexpr bool OutWeighted() const { return (static_cast<int>(weightedMode) & static_cast<int>(WeightedMode::Out)) != 0; }

    // Exact, field by field: keys are data, compared after a save round trip.
    constexpr bool operator==(const Keyframe&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Keyframe& k) {
    return os << "Keyframe(t " << k.time << ", v " << k.value << ", in " << k.inTangent << ", out " << k.outTangent
              << ", mode " << static_cast<int>(k.weightedMode) << ", wIn " << k.inWeight << ", wOut " << k.outWeight << ")";
}

}  // namespace Engine
