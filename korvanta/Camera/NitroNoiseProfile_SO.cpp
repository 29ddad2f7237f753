/*
 * Packs a shake preset's fields into one value and loads them from JSON editor data.
 */
#include "korvanta/Camera/NitroNoiseProfile_SO.h"

#include "engine/Storage/EditorValues.h"

namespace Korvanta::Camera {

NoiseProfileValues NitroNoiseProfile_SO::GetNoiseProfileValues() const {
    return {id, maxAmplitudeGain, maxFrequencyGain, amplitudeGainFactor, frequencyGainFactor, 0.0f, 0.0f};
}

void NitroNoiseProfile_SO::LoadEditorValues(const nlohmann::json& data) {
    NoiseProfile_SO_Base::LoadEditorValues(data);
    const Engine::EditorValues v(*this, data);
    // The quoted names are the keys looked up in the data, so they must keep matching it even if a
    // field is renamed.
    v.Read("maxAmplitudeGain", maxAmplitudeGain);
    v.Read("maxFrequencyGain", maxFrequencyGain);
    v.Read("amplitudeGainFactor", amplitudeGainFactor);
    v.Read("frequencyGainFactor", frequencyGainFactor);
}

}  // namespace Korvanta::Camera
