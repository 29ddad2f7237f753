/*
 * Adds a smoothed field-of-view offset and an unsmoothed height offset to the camera state in the
 * Body stage, both read from curves at the car's current speed. A spawn event supplies the car and
 * re-times the curves, and without a car or its control the stage callback leaves the state alone.
 * Two values persist between runs: the smoothed throttle, and the view offset that chases a target
 * built from it.
 */
#include "korvanta/Camera/CameraRigSpeedEffect.h"

#include <vector>

#include "engine/CameraRig/CameraState.h"
#include "engine/Core/Mathf.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/ICarControl.h"

namespace Korvanta::Camera {

namespace {

// Sets the times of the keys at `indices` (and, where given, a value) on a copy, then writes the
// keys back, so the curve sorts them as it always does.
void MoveKeyTimes(Engine::AnimationCurve& curve, std::initializer_list<std::pair<int, float>> times, int keyWithValue = -1,
                  float value = 0.0f) {
    std::vector<Engine::Keyframe> keys = curve.Keys();
    // Indices are not range-checked here, so callers must test the curve's length first.
    for (const auto& [index, time] : times) keys[static_cast<size_t>(index)].time = time;
    // Must come before SetKeys, while the index still names the key the caller meant; sorting
    // could move it.
    if (keyWithValue >= 0) keys[static_cast<size_t>(keyWithValue)].value = value;
    curve.SetKeys(std::move(keys));
}

}  // namespace

void CameraRigSpeedEffect::Awake() { EventManager::OnVehicleSpawned.Add({this, &CameraRigSpeedEffect::OnVehicleSpawned}); }

void CameraRigSpeedEffect::OnDestroy() { EventManager::OnVehicleSpawned.Remove({this, &CameraRigSpeedEffect::OnVehicleSpawned}); }

void CameraRigSpeedEffect::OnVehicleSpawned(VehicleManager* vehicleManager) {
    _carController = vehicleManager ? vehicleManager->CarController() : nullptr;
    // The smoothed throttle and view offset are not reset here, so a new vehicle continues from
    // the previous one's values.
    SetFovSpeedAnimationCurve(DefaultMaxSpeed);
}

void CameraRigSpeedEffect::SetFovSpeedAnimationCurve(float maxSpeed) {
    if (fovSpeedCurve.Length() >= FovSpeedCurveKeys) MoveKeyTimes(fovSpeedCurve, {{1, maxSpeed}}, 1, fovChange);
    // For a top speed of 200 the keys land at 70, 110 and 200; key 0 keeps its time.
    if (accelerationMultiplierSpeedCurve.Length() >= AccelerationCurveKeys)
        MoveKeyTimes(accelerationMultiplierSpeedCurve, {{1, 0.35f * maxSpeed}, {2, 0.55f * maxSpeed}, {3, maxSpeed}});
    if (yOffsetCurve.Length() >= YOffsetCurveKeys) MoveKeyTimes(yOffsetCurve, {{1, maxSpeed}});
}

void CameraRigSpeedEffect::PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage, Engine::CameraState& state,
                                                     float deltaTime) {
    if (stage != Engine::CameraStage::Body) return;
    const Orvik::CarController* car = _carController.Get();
    const Orvik::ICarControl* control = car ? car->Control() : nullptr;
    if (!control) return;
    const float s = car->CurrentSpeed();
    // The throttle is smoothed on the frame's time, the field of view on the pipeline's.
    acceleration = Engine::Mathf::Lerp(acceleration, control->Acceleration(), Engine::Time::DeltaTime() * accelerationLerpSpeed);
    // With a multiplier of 4, throttle 0.5, a curve reading of 1 and a speed widening of 15 at
    // scale 1, the target is 4 * 0.5 * 1 + 15 = 17 degrees.
    const float target = accelerationFovMultiplier * Engine::Mathf::Clamp01(acceleration) * accelerationMultiplierSpeedCurve.Evaluate(s) +
                         fovSpeedCurve.Evaluate(s) * speedFovMultiplier;
    fovValue = Engine::Mathf::Lerp(fovValue, target, fovLerpSpeed * deltaTime);
    state.Lens.fieldOfView += fovValue;
    // The multiplier changes where the curve is read, not the height it returns: 0.5 at 100 m/s
    // reads the curve at 50.
    state.RawPosition.y += yOffsetCurve.Evaluate(s * yOffsetMultiplier);
}

}  // namespace Korvanta::Camera
