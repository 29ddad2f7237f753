#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Vector3.h"
#include "engine/Storage/ScriptableObject.h"

namespace Engine {

// A camera shake a designer authors: for each axis of position and of orientation, layers of smooth
// noise, each with its frequency and amplitude. Evaluated at a time with per-axis offsets (which a
// camera draws once, so two cameras with one profile do not shake alike), it gives the same values
// for the same inputs on every run.
//
// Content file: {"class": "NoiseProfile", "position": {"x": [{"frequency": 0.5, "amplitude": 0.1}],
// "y": [...], "z": [...]}, "orientation": {...}}; an axis or channel left out stays still.
class NoiseProfile : public ScriptableObject {
public:
    struct Layer {
        float frequency = 0.0f;  // cycles per second of noise time
        float amplitude = 0.0f;  // metres (position) or degrees (orientation), the largest swing either way
    };
    struct Channel {
        std::vector<Layer> x, y, z;
    };

    // Designer-set.
    Channel position;
    Channel orientation;

    Vector3 EvaluatePosition(float time, const Vector3& offsets) const;     // metres
    Vector3 EvaluateOrientation(float time, const Vector3& offsets) const;  // degrees per axis

    // A member of the wrong shape keeps its channel still and writes one error line.
    void LoadEditorValues(const nlohmann::json& data) override;

private:
    static Vector3 Evaluate(const Channel& channel, float time, const Vector3& offsets, int salt);
    void ReadChannel(const nlohmann::json& data, const char* member, Channel& channel);
};

}  // namespace Engine
