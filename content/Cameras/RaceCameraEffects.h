#pragma once

#include <optional>
#include <string>

#include "engine/Animation/Easing.h"
#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Storage/ScriptableObject.h"
#include "korvanta/Camera/InOutNoiseEffect.h"
#include "korvanta/Camera/NoiseData.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta::Common {
class FloatVariable;
}

namespace Content {

// The effects a race camera carries, as a designer sets them: one member per effect ("speed",
// "nitro", "slope", "tilt", "zOffsetByFov", "noise"), each an object whose members are named as the
// effect's fields (see korvanta/Camera). An effect left out is not placed. Curves are arrays of keys
// ([time, value] or [time, value, inTangent, outTangent]), eases by name, assets by asset name.
//
// What the effects take for granted is checked here when the asset loads: the speed effect's curves
// need the keys it re-times, the nitro shake's phases must last, the slope's angle range must not
// be empty. A faulty effect writes one error line naming the asset and stays off; a member of the
// wrong type keeps its default (one error line each).
class RaceCameraEffects : public Engine::ScriptableObject {
public:
    struct Speed {
        float fovChange = 15.0f;  // degrees
        Engine::AnimationCurve yOffsetCurve, fovSpeedCurve, accelerationMultiplierSpeedCurve;  // over m/s
        float accelerationLerpSpeed = 1.0f;      // 1/s
        float accelerationFovMultiplier = 0.0f;  // degrees
        float speedFovMultiplier = 1.0f;
        float fovLerpSpeed = 1.0f;               // 1/s
        float yOffsetMultiplier = 1.0f;
    };
    struct Nitro {
        Korvanta::Camera::InOutNoiseEffect noiseEffect;  // its editor-set values
        float FovAddition = 10.0f;   // degrees
        Engine::Ease fovEase = Engine::Ease::OutQuad;
        float fovDuration = 0.5f;    // seconds
        float NitroZOffset = -0.6f;  // metres along the heading
        Engine::Ease zOffsetEase = Engine::Ease::OutQuad;
        float zOffsetDuration = 0.5f;  // seconds
    };
    struct Slope {
        float minAngle = -20.0f, maxAngle = 20.0f;  // degrees of pitch
        Engine::AnimationCurve yAdditionalOffsetForCarXRotationCurve;  // metres
    };
    struct Tilt {
        Engine::Ref<Korvanta::Common::FloatVariable> tiltAngle;  // degrees
        float smoothTime = 5.0f;  // 1/s
        float angleMultiplier = 1.0f;
        float angleLimit = 40.0f;  // degrees
    };
    struct ZOffsetByFov {
        float minFOV = 60.0f, maxFOV = 80.0f;  // degrees
        Engine::AnimationCurve zOffsetCurve;   // metres over 0..1
    };
    struct Noise {
        Korvanta::Camera::NoiseData defaultNoise;
        Engine::AnimationCurve speedAmplitudeGainAnimationCurve, speedFrequencyGainAnimationCurve;  // over m/s
    };

    // Those present and sound.
    std::optional<Speed> speed;
    std::optional<Nitro> nitro;
    std::optional<Slope> slope;
    std::optional<Tilt> tilt;
    std::optional<ZOffsetByFov> zOffsetByFov;
    std::optional<Noise> noise;

    void LoadEditorValues(const nlohmann::json& data) override;

    // Puts the effects on a virtual camera's object (the nitro with the listener that plays its
    // shake, the noise as the camera's noise stage).
    void AddTo(Engine::SceneObject& camera) const;

private:
    // Empty when the effect's values are sound, else what is wrong.
    static std::string Fault(const Speed& s);
    static std::string Fault(const Nitro& n);
    static std::string Fault(const Slope& s);
    void Refuse(const char* effect, const std::string& fault) const;
};

}  // namespace Content
