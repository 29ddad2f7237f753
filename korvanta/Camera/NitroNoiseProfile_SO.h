#pragma once

#include "korvanta/Camera/NoiseProfile_SO_Base.h"

namespace Korvanta::Camera {

// The nitro's shake preset: how far and how fast its gains may grow.
class NitroNoiseProfile_SO : public NoiseProfile_SO_Base {
public:
    // Its id and the four values below; both gains start at 0.
    NoiseProfileValues GetNoiseProfileValues() const override;

    void LoadEditorValues(const nlohmann::json& data) override;

    // Editor-set.
    float maxAmplitudeGain = 0.0f;
    float maxFrequencyGain = 0.0f;
    float amplitudeGainFactor = 0.0f;
    float frequencyGainFactor = 0.0f;
};

}  // namespace Korvanta::Camera
