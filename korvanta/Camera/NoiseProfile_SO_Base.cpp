/*
 * Fills a preset from its editor data, one key per field, with each key spelled exactly like its
 * field.
 */
#include "korvanta/Camera/NoiseProfile_SO_Base.h"

#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Storage/EditorValues.h"

namespace Korvanta::Camera {

void NoiseProfile_SO_Base::LoadEditorValues(const nlohmann::json& data) {
    // The keys are plain strings tied to the saved data, not to the members, so renaming a field
    // here does not rename what the assets hold.
    const Engine::EditorValues v(*this, data);
    v.Read("id", id);
    v.ReadAsset("noiseSettingsSO", noiseSettingsSO);
    v.Read("amplitudeInDuration", amplitudeInDuration);
    v.Read("amplitudeInDelay", amplitudeInDelay);
    v.Read("amplitudeInEase", amplitudeInEase);
    v.Read("frequencyInDuration", frequencyInDuration);
    v.Read("frequencyInDelay", frequencyInDelay);
    v.Read("frequencyInEase", frequencyInEase);
    v.Read("amplitudeOutDuration", amplitudeOutDuration);
    v.Read("amplitudeOutDelay", amplitudeOutDelay);
    v.Read("amplitudeOutEase", amplitudeOutEase);
    v.Read("frequencyOutDuration", frequencyOutDuration);
    v.Read("frequencyOutDelay", frequencyOutDelay);
    v.Read("frequencyOutEase", frequencyOutEase);
}

}  // namespace Korvanta::Camera
