#pragma once

#include "engine/Animation/Easing.h"
#include "engine/Objects/Ref.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/Camera/NoiseProfileValues.h"

namespace Engine {
class NoiseProfile;
}

namespace Korvanta::Camera {

// A designer's shake preset: a noise profile of the rig and how its amplitude and frequency ease in
// and out. The game reads none of it today; it is kept for content.
class NoiseProfile_SO_Base : public Engine::ScriptableObject {
public:
    int Id() const { return id; }
    Engine::NoiseProfile* NoiseSettingsSO() const { return noiseSettingsSO.Get(); }

    virtual NoiseProfileValues GetNoiseProfileValues() const = 0;

    // Members as the fields are named; the profile by asset name.
    void LoadEditorValues(const nlohmann::json& data) override;

    // Editor-set.
    int id = 0;
    Engine::Ref<Engine::NoiseProfile> noiseSettingsSO;
    float amplitudeInDuration = 0.0f;   // seconds
    float amplitudeInDelay = 0.0f;      // seconds
    Engine::Ease amplitudeInEase = Engine::Ease::Linear;
    float frequencyInDuration = 0.0f;   // seconds
    float frequencyInDelay = 0.0f;      // seconds
    Engine::Ease frequencyInEase = Engine::Ease::Linear;
    float amplitudeOutDuration = 0.0f;  // seconds
    float amplitudeOutDelay = 0.0f;     // seconds
    Engine::Ease amplitudeOutEase = Engine::Ease::Linear;
    float frequencyOutDuration = 0.0f;  // seconds
    float frequencyOutDelay = 0.0f;     // seconds
    Engine::Ease frequencyOutEase = Engine::Ease::Linear;
};

}  // namespace Korvanta::Camera
