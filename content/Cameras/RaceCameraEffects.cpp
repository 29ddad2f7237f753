/*
 * Turns the effect sections of a data asset into camera components in two stages. LoadEditorValues
 * reads each section present into a fresh struct, checks it and stores it in the matching optional
 * slot; AddTo later adds components for the filled slots and copies the values over. A faulty
 * effect is logged and left out while the others still load, so one bad section does not cost the
 * whole asset. Loading must come before AddTo, which does no checking of its own.
 */
#include "content/Cameras/RaceCameraEffects.h"

#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Camera/CameraRigAdditiveEffectListener.h"
#include "korvanta/Camera/CameraRigMultipleNoise.h"
#include "korvanta/Camera/CameraRigNitroEffect.h"
#include "korvanta/Camera/CameraRigSlopeEffect.h"
#include "korvanta/Camera/CameraRigSpeedEffect.h"
#include "korvanta/Camera/CameraRigTiltEffect.h"
#include "korvanta/Camera/CameraRigZOffsetByFOVEffect.h"
#include "korvanta/Common/FloatVariable.h"
#include "engine/Storage/EditorValues.h"

namespace Content {

namespace {

using Engine::EditorValues;
using namespace Korvanta::Camera;

// Fills a new Speed without judging it; Fault sees the result before it is stored. A field added
// here must also be copied in AddTo, or it never reaches the component.
RaceCameraEffects::Speed ReadSpeed(const EditorValues& v) {
    RaceCameraEffects::Speed s;
    v.Read("fovChange", s.fovChange);
    v.Read("yOffsetCurve", s.yOffsetCurve);
    v.Read("fovSpeedCurve", s.fovSpeedCurve);
    v.Read("accelerationMultiplierSpeedCurve", s.accelerationMultiplierSpeedCurve);
    v.Read("accelerationLerpSpeed", s.accelerationLerpSpeed);
    v.Read("accelerationFovMultiplier", s.accelerationFovMultiplier);
    v.Read("speedFovMultiplier", s.speedFovMultiplier);
    v.Read("fovLerpSpeed", s.fovLerpSpeed);
    v.Read("yOffsetMultiplier", s.yOffsetMultiplier);
    return s;
}

RaceCameraEffects::Nitro ReadNitro(const EditorValues& v) {
    RaceCameraEffects::Nitro n;
    const EditorValues shake = v.Section("noiseEffect");
    // A reference into `n`, so the reads through `e` land in the struct that is returned.
    InOutNoiseEffect& e = n.noiseEffect;
    shake.ReadAsset("noiseSettings", e.noiseSettings);
    shake.Read("Multiplier", e.Multiplier);
    shake.Read("inFrequencyGainAnimationCurve", e.inFrequencyGainAnimationCurve);
    shake.Read("inAmplitudeGainAnimationCurve", e.inAmplitudeGainAnimationCurve);
    shake.Read("inDuration", e.inDuration);
    shake.Read("outFrequencyGainAnimationCurve", e.outFrequencyGainAnimationCurve);
    shake.Read("outAmplitudeGainAnimationCurve", e.outAmplitudeGainAnimationCurve);
    shake.Read("outDuration", e.outDuration);
    v.Read("FovAddition", n.FovAddition);
    v.Read("fovEase", n.fovEase);
    v.Read("fovDuration", n.fovDuration);
    v.Read("NitroZOffset", n.NitroZOffset);
    v.Read("zOffsetEase", n.zOffsetEase);
    v.Read("zOffsetDuration", n.zOffsetDuration);
    return n;
}

RaceCameraEffects::Slope ReadSlope(const EditorValues& v) {
    RaceCameraEffects::Slope s;
    v.Read("minAngle", s.minAngle);
    v.Read("maxAngle", s.maxAngle);
    v.Read("yAdditionalOffsetForCarXRotationCurve", s.yAdditionalOffsetForCarXRotationCurve);
    return s;
}

RaceCameraEffects::Tilt ReadTilt(const EditorValues& v) {
    RaceCameraEffects::Tilt t;
    // Unlike the numbers beside it, the tilt angle is read as an asset reference.
    v.ReadAsset("tiltAngle", t.tiltAngle);
    v.Read("smoothTime", t.smoothTime);
    v.Read("angleMultiplier", t.angleMultiplier);
    v.Read("angleLimit", t.angleLimit);
    return t;
}

RaceCameraEffects::ZOffsetByFov ReadZOffsetByFov(const EditorValues& v) {
    RaceCameraEffects::ZOffsetByFov z;
    v.Read("minFOV", z.minFOV);
    v.Read("maxFOV", z.maxFOV);
    v.Read("zOffsetCurve", z.zOffsetCurve);
    return z;
}

RaceCameraEffects::Noise ReadNoise(const EditorValues& v) {
    RaceCameraEffects::Noise n;
    // The noise settings and offsets sit one level deeper, under "defaultNoise"; the two gain
    // curves are read from the effect's own section.
    const EditorValues data = v.Section("defaultNoise");
    data.ReadAsset("noiseSettings", n.defaultNoise.noiseSettings);
    data.Read("noiseOffsets", n.defaultNoise.noiseOffsets);
    v.Read("speedAmplitudeGainAnimationCurve", n.speedAmplitudeGainAnimationCurve);
    v.Read("speedFrequencyGainAnimationCurve", n.speedFrequencyGainAnimationCurve);
    return n;
}

// Returns an empty string when the curve is long enough, which callers treat as no fault. Extra
// keys are accepted; 1 key where 3 are needed gives a message naming the curve and both counts.
std::string TooFewKeys(const char* curve, const Engine::AnimationCurve& c, int needed) {
    if (c.Length() >= needed) return {};
    return std::string(curve) + " has " + std::to_string(c.Length()) + " keys of the " + std::to_string(needed) + " it re-times";
}

}  // namespace

std::string RaceCameraEffects::Fault(const Speed& s) {
    // The key counts come from CameraRigSpeedEffect itself, so the check follows that component if
    // its needs change. All three curves are tested, but only the first fault in this order is
    // reported.
    for (std::string f : {TooFewKeys("fovSpeedCurve", s.fovSpeedCurve, CameraRigSpeedEffect::FovSpeedCurveKeys),
                          TooFewKeys("accelerationMultiplierSpeedCurve", s.accelerationMultiplierSpeedCurve,
                                     CameraRigSpeedEffect::AccelerationCurveKeys),
                          TooFewKeys("yOffsetCurve", s.yOffsetCurve, CameraRigSpeedEffect::YOffsetCurveKeys)})
        if (!f.empty()) return f;
    return {};
}

std::string RaceCameraEffects::Fault(const Nitro& n) {
    // Written as !(x > 0) so that NaN is refused as well; x <= 0 would let it through.
    if (!(n.noiseEffect.inDuration > 0.0f)) return "noiseEffect.inDuration must be above 0 seconds";
    if (!(n.noiseEffect.outDuration > 0.0f)) return "noiseEffect.outDuration must be above 0 seconds";
    // Zero is allowed for the tweens, unlike for the two noise durations above.
    if (n.fovDuration < 0.0f || n.zOffsetDuration < 0.0f) return "a tween's duration is below 0 seconds";
    return {};
}

std::string RaceCameraEffects::Fault(const Slope& s) {
    // Only exact equality is refused: 10 and 10 fail, 10 and 20 pass.
    if (s.minAngle == s.maxAngle) return "minAngle and maxAngle are equal, so no pitch can be placed between them";
    return {};
}

// Only logs. The effect stays off because the caller returns before filling the slot.
void RaceCameraEffects::Refuse(const char* effect, const std::string& fault) const {
    Engine::Log::Error("Data asset \"" + GetName() + "\", effect \"" + effect + "\": " + fault + "; the effect stays off");
}

void RaceCameraEffects::LoadEditorValues(const nlohmann::json& data) {
    const EditorValues v(*this, data);
    // Reads the effect when present; a faulty one is refused.
    auto take = [&](const char* member, auto& slot, auto read, auto check) {
        // An absent effect is not an error: its slot is left as it was and nothing is logged.
        if (!v.Has(member)) return;
        auto values = read(v.Section(member));
        // The check runs on the local copy, so a slot never receives values that failed it.
        if (const std::string fault = check(values); !fault.empty()) return Refuse(member, fault);
        slot = std::move(values);
    };
    // For the effects without a rule of their own: the empty string means no fault, so whatever
    // was read is stored.
    auto sound = [](const auto&) { return std::string(); };
    // The lambda picks the overload by its parameter type; the bare name Fault is overloaded and
    // could not be deduced for an `auto` parameter.
    take("speed", speed, ReadSpeed, [](const Speed& s) { return Fault(s); });
    take("nitro", nitro, ReadNitro, [](const Nitro& n) { return Fault(n); });
    take("slope", slope, ReadSlope, [](const Slope& s) { return Fault(s); });
    take("tilt", tilt, ReadTilt, sound);
    take("zOffsetByFov", zOffsetByFov, ReadZOffsetByFov, sound);
    take("noise", noise, ReadNoise, sound);
}

// The order in which components are added is fixed here and does not follow the data. Nothing
// looks for components from an earlier call, so call it once per camera.
void RaceCameraEffects::AddTo(Engine::SceneObject& camera) const {
    if (nitro) {
        // Nitro is the one effect that brings a second component. The listener goes first, so it
        // is already on the camera when the nitro effect is added.
        camera.AddComponent<CameraRigAdditiveEffectListener>();
        // noiseEffect is dereferenced right after this, so the new component must already have it
        // set when AddComponent returns.
        auto* e = camera.AddComponent<CameraRigNitroEffect>();
        *e->noiseEffect = nitro->noiseEffect;
        e->FovAddition = nitro->FovAddition;
        e->fovEase = nitro->fovEase;
        e->fovDuration = nitro->fovDuration;
        e->NitroZOffset = nitro->NitroZOffset;
        e->zOffsetEase = nitro->zOffsetEase;
        e->zOffsetDuration = nitro->zOffsetDuration;
    }
    if (slope) {
        auto* e = camera.AddComponent<CameraRigSlopeEffect>();
        e->minAngle = slope->minAngle;
        e->maxAngle = slope->maxAngle;
        e->yAdditionalOffsetForCarXRotationCurve = slope->yAdditionalOffsetForCarXRotationCurve;
    }
    if (speed) {
        auto* e = camera.AddComponent<CameraRigSpeedEffect>();
        e->fovChange = speed->fovChange;
        e->yOffsetCurve = speed->yOffsetCurve;
        e->fovSpeedCurve = speed->fovSpeedCurve;
        e->accelerationMultiplierSpeedCurve = speed->accelerationMultiplierSpeedCurve;
        e->accelerationLerpSpeed = speed->accelerationLerpSpeed;
        e->accelerationFovMultiplier = speed->accelerationFovMultiplier;
        e->speedFovMultiplier = speed->speedFovMultiplier;
        e->fovLerpSpeed = speed->fovLerpSpeed;
        e->yOffsetMultiplier = speed->yOffsetMultiplier;
    }
    if (tilt) {
        auto* e = camera.AddComponent<CameraRigTiltEffect>();
        // Passes on the asset reference from ReadTilt, not an angle read from it.
        e->tiltAngle = tilt->tiltAngle;
        e->smoothTime = tilt->smoothTime;
        e->angleMultiplier = tilt->angleMultiplier;
        e->angleLimit = tilt->angleLimit;
    }
    if (zOffsetByFov) {
        auto* e = camera.AddComponent<CameraRigZOffsetByFOVEffect>();
        e->minFOV = zOffsetByFov->minFOV;
        e->maxFOV = zOffsetByFov->maxFOV;
        e->zOffsetCurve = zOffsetByFov->zOffsetCurve;
    }
    if (noise) {
        auto* e = camera.AddComponent<CameraRigMultipleNoise>();
        // Copies the whole struct, settings and offsets together, so a member added to it needs a
        // read in ReadNoise but no new line here.
        e->defaultNoise = noise->defaultNoise;
        e->speedAmplitudeGainAnimationCurve = noise->speedAmplitudeGainAnimationCurve;
        e->speedFrequencyGainAnimationCurve = noise->speedFrequencyGainAnimationCurve;
    }
}

}  // namespace Content
