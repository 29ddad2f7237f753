#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Camera/AdditiveEffectBase.h"

namespace Engine {
class NoiseProfile;
}

namespace Korvanta::Camera {

// A timed shake: the noise profile's channels, played at gains that the kind of effect works out
// from its elapsed time.
class NoiseEffectBase : public AdditiveEffectBase {
public:
    // Editor-set.
    Engine::Ref<Engine::NoiseProfile> noiseSettings;

    // Run time.
    float noiseTime = 0.0f;        // seconds of noise time
    Engine::Vector3 noiseOffsets;  // seconds of noise time per axis, drawn at each start

    // Starts over at noise time 0 with three fresh whole-number offsets in [-10000, 10000) from the
    // game's random stream, so two shakes from one profile do not move alike.
    void Init() override;
    // Elapsed time, then the gains (the amplitude times Multiplier), then the shake.
    void Tick(Engine::CameraState& curState, float deltaTime) override;
    virtual void GetValues(float deltaTime, float& frequencyGain, float& amplitudeGain) = 0;
};

}  // namespace Korvanta::Camera
