/*
 * Controls a virtual camera's distance, tracked-object offset and lowest vertical angle through
 * its framing body and orbit aim. Init has to run first, as it fetches both components and stores
 * the values that SetDefaultSettings later returns to. From then on a spawn event tweens the
 * distance, while the two settings methods share one routine that tweens the framing.
 * SetCameraDistanceAuto instead computes a distance from the body's size and applies it at once.
 */
#include "korvanta/Camera/GarageCameraController.h"

#include "engine/Animation/Tweens.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshRenderer.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace Korvanta::Camera {

void GarageCameraController::Init() {
    if (Engine::VirtualCamera* vcam = virtualCamera.Get()) {
        _framingTransposer = vcam->GetPipelineComponent<Engine::FramingBody>();
        _pov = vcam->GetPipelineComponent<Engine::OrbitAim>();
    }
    // Init must run while the authored framing still stands, because what is read here becomes the
    // default to restore.
    if (const Engine::FramingBody* body = _framingTransposer.Get()) _defaultTrackedObjectOffset = body->trackedObjectOffset;
    if (const Engine::OrbitAim* pov = _pov.Get()) _defaultVerticalAxisMinValue = pov->verticalAxis.minValue;
    ResetCameraAngle();
    EventManager::OnVehicleSpawned.Remove({this, &GarageCameraController::OnVehicleSpawned});  // one subscription per Init at most
    EventManager::OnVehicleSpawned.Add({this, &GarageCameraController::OnVehicleSpawned});
}

// Subscribing happens in Init alone, so after a disable Init must run again before spawn events
// arrive.
void GarageCameraController::OnDisable() { EventManager::OnVehicleSpawned.Remove({this, &GarageCameraController::OnVehicleSpawned}); }

void GarageCameraController::OnVehicleSpawned(VehicleManager* vehicleManager) {
    Engine::FramingBody* body = _framingTransposer.Get();
    const VehicleDatabaseSO* vehicle = vehicleManager ? vehicleManager->VehicleDatabase() : nullptr;
    if (!body || !vehicle) return;
    // The lambdas hold a raw pointer to the body, so the tween is linked to it and must not
    // outlive it.
    Engine::Tweens::To<float>([body] { return body->cameraDistance; }, [body](const float& v) { body->cameraDistance = v; },
                              vehicle->CameraDistance(), distanceTweenDuration)
        ->SetEase(distanceTweenEase)
        .SetLink(body);
}

void GarageCameraController::ResetCameraAngle() {
    if (FreeLookInput* look = freeLookInput.Get()) look->ResetCameraAngle();
}

void GarageCameraController::SetDefaultSettings() { ApplySettings(_defaultTrackedObjectOffset, _defaultVerticalAxisMinValue); }

void GarageCameraController::SetMainMenuSettings() { ApplySettings(trackedObjectOffsetForMainMenu, verticalAxisMinValueForMainMenu); }

void GarageCameraController::ApplySettings(const Engine::Vector3& trackedObjectOffset, float verticalAxisMinValue) {
    Engine::FramingBody* body = _framingTransposer.Get();
    Engine::OrbitAim* pov = _pov.Get();
    // Both components are required, so a framing is never half applied.
    if (!body || !pov) return;
    auto offset = Engine::Tweens::To<Engine::Vector3>([body] { return body->trackedObjectOffset; },
                                                      [body](const Engine::Vector3& v) { body->trackedObjectOffset = v; },
                                                      trackedObjectOffset, tweenDuration);
    offset->SetEase(tweenEase).SetLink(body);
    auto minimum = Engine::Tweens::To<float>([pov] { return pov->verticalAxis.minValue; }, [pov](const float& v) { pov->verticalAxis.minValue = v; },
                                             verticalAxisMinValue, tweenDuration);
    minimum->SetEase(tweenEase).SetLink(pov);
    auto sequence = Engine::Tweens::CreateSequence();
    // Appended tweens run one after the other, so at 0.5 s each the whole change takes 1 s.
    sequence->Append(offset).Append(minimum);
    sequence->SetLink(this);
}

void GarageCameraController::SetCameraDistanceAuto(VehicleManager* vehicleManager) {
    Engine::FramingBody* body = _framingTransposer.Get();
    const Engine::MeshRenderer* renderer = vehicleManager ? vehicleManager->BodyMeshRenderer() : nullptr;
    const Engine::Camera* main = Engine::Camera::Main();
    if (!body || !renderer || !main) return;
    const Engine::Vector3 size = renderer->WorldBounds().Size();  // metres
    // The bounds follow the world axes, so x is the width and z the length only while the vehicle
    // stands along world z.
    const float w = size.x, l = size.z, a = main->Aspect();
    // Written as a negation so that a NaN aspect is refused along with zero and negative ones.
    if (!(a > 0.0f)) return;
    // For a length of 4, a width of 2 and an aspect of 2: 1.95 / 0.577 + 1, about 4.38 metres.
    body->cameraDistance = (l * 1.95f / a / 2.0f) / HalfViewTangent + w / 2.0f;
}

}  // namespace Korvanta::Camera
