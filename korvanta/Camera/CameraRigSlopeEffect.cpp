/*
 * Turns the spawned car's pitch into a camera height: the body stage maps the angle to curve time,
 * eases the stored height towards the curve's value and adds it to the raw position.
 */
#include "korvanta/Camera/CameraRigSlopeEffect.h"

#include "engine/CameraRig/CameraState.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/Transform.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace Korvanta::Camera {

void CameraRigSlopeEffect::Awake() { EventManager::OnVehicleSpawned.Add({this, &CameraRigSlopeEffect::OnVehicleSpawned}); }

void CameraRigSlopeEffect::OnDestroy() { EventManager::OnVehicleSpawned.Remove({this, &CameraRigSlopeEffect::OnVehicleSpawned}); }

void CameraRigSlopeEffect::OnVehicleSpawned(VehicleManager* vehicleManager) {
    playerCarTransform = vehicleManager ? vehicleManager->GetTransform() : nullptr;
}

void CameraRigSlopeEffect::PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage, Engine::CameraState& state,
                                                     float deltaTime) {
    if (stage != Engine::CameraStage::Body) return;
    const Engine::Transform* car = playerCarTransform.Get();
    if (!car) return;
    float x = car->LocalEulerAngles().x;
    // A reading of 350 becomes -10, so a slight nose-up pitch lands inside the range instead of
    // far past its end.
    if (x > 180.0f) x -= 360.0f;
    // Equal angles would make every pitch infinitely steep; the smoothed height would never recover
    // from the NaN, so such a range reads the curve at 0.
    const float range = maxAngle - minAngle;
    // With the range -20 to 20, a pitch of -10 gives 0.25 and one of 30 gives 1.25.
    const float t = range != 0.0f ? (x - minAngle) / range : 0.0f;
    // The frame time is the blend share: a run of 0.02 s closes 2% of the remaining gap.
    extraYOffsetValue = Engine::Mathf::Lerp(extraYOffsetValue, yAdditionalOffsetForCarXRotationCurve.Evaluate(t), deltaTime);
    state.RawPosition.y += extraYOffsetValue;
}

}  // namespace Korvanta::Camera
