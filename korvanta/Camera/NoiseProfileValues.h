#pragma once

namespace Korvanta::Camera {

// What a noise profile asset hands out: its id, the ceilings and growth factors of its gains, and
// gains to start from.
struct NoiseProfileValues {
    int id = 0;
    float maxAmplitudeGain = 0.0f;
    float maxFrequencyGain = 0.0f;
    float amplitudeGainFactor = 0.0f;
    float frequencyGainFactor = 0.0f;
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
};

}  // namespace Korvanta::Camera
