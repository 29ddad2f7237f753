#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class NoiseProfile;

// The rig's own noise stage: shakes the camera by a noise profile, scaled by gains. Its noise time
// runs at frequencyGain times real (pipeline) time; the position shake is applied in the camera's
// corrected frame, the orientation shake after it.
class CameraNoise : public CameraPipelineComponent {
public:
    // Designer-set.
    Ref<NoiseProfile> noiseProfile;
    float amplitudeGain = 1.0f;  // multiplier of the profile's amplitudes
    float frequencyGain = 1.0f;  // multiplier of the profile's frequencies

    CameraStage Stage() const override { return CameraStage::Noise; }
    bool IsValid() const override;
    void MutateCameraState(CameraState& state, float deltaTime) override;

    // Re-draws the three offsets from the game's random stream (they are drawn on the first run).
    void ReseedOffsets();
    float NoiseTime() const { return _noiseTime; }
    const Vector3& Offsets() const { return _offsets; }

private:
    // Run time.
    float _noiseTime = 0.0f;  // seconds of noise time
    Vector3 _offsets;         // seconds of noise time, per axis
    bool _seeded = false;
};

}  // namespace Engine
