#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class NoiseProfile;
struct CameraState;
}

namespace Korvanta::Camera {

// A lasting shake layer at gains its owner hands in each run (no time of its own runs out).
class NoiseData {
public:
    // Editor-set.
    Engine::Ref<Engine::NoiseProfile> noiseSettings;
    Engine::Vector3 noiseOffsets;  // seconds of noise time per axis
    // Run time.
    float noiseTime = 0.0f;        // seconds of noise time

    Engine::NoiseProfile* NoiseSettings() const { return noiseSettings.Get(); }

    void Tick(Engine::CameraState& curState, float deltaTime, float frequencyGain, float amplitudeGain);
};

}  // namespace Korvanta::Camera
