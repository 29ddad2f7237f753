#pragma once

#include "engine/Animation/Easing.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class FramingBody;
class OrbitAim;
class VirtualCamera;
}

namespace Korvanta {
class VehicleManager;
}

namespace Korvanta::Camera {

class FreeLookInput;

// The showroom's orbit camera: it frames the stand at the distance each spawned vehicle asks for,
// and moves between two framings: the garage view's (its authored framing, crash demonstration
// paused) and the main menu's (the car shown beside the menu). It needs no race.
//
// The garage root calls Init, ResetCameraAngle on each vehicle spawn request, SetDefaultSettings when
// the garage view opens and SetMainMenuSettings when it closes.
class GarageCameraController : public Engine::Component {
public:
    static constexpr float HalfViewTangent = 0.57735026f;  // tan 30 degrees

    // Editor-set.
    Engine::Ref<Engine::VirtualCamera> virtualCamera;  // a framing body and an orbit aim
    Engine::Ref<FreeLookInput> freeLookInput;
    Engine::Vector3 trackedObjectOffsetForMainMenu;    // metres, the framing body's offset beside the menu
    float verticalAxisMinValueForMainMenu = 0.0f;      // degrees, lowest pitch beside the menu
    float tweenDuration = 0.5f;                        // seconds of each of the two framing tweens
    Engine::Ease tweenEase = Engine::Ease::OutQuad;
    float distanceTweenDuration = 0.5f;                // seconds
    Engine::Ease distanceTweenEase = Engine::Ease::OutQuad;

    // Takes the camera's framing body and orbit aim, remembers their authored framing, puts the
    // orbit at its start angles and subscribes to the hub's VehicleSpawned (until disabled).
    void Init();
    // Tweens the camera distance to the spawned vehicle's garage distance.
    void OnVehicleSpawned(VehicleManager* vehicleManager);
    void ResetCameraAngle();
    void SetDefaultSettings();
    void SetMainMenuSettings();
    // The distance that fits the vehicle's body in view: (l * 1.95 / aspect / 2) / tan 30 + w / 2,
    // with w and l its body's width and length (metres) and the main camera's aspect.
    void SetCameraDistanceAuto(VehicleManager* vehicleManager);

    Engine::FramingBody* FramingTransposer() const { return _framingTransposer.Get(); }
    Engine::OrbitAim* Pov() const { return _pov.Get(); }

    void OnDisable() override;

private:
    // One sequence: the tracked-object offset to `trackedObjectOffset`, then the vertical axis's
    // minimum to `verticalAxisMinValue`.
    void ApplySettings(const Engine::Vector3& trackedObjectOffset, float verticalAxisMinValue);

    // Run time.
    Engine::Ref<Engine::FramingBody> _framingTransposer;
    Engine::Ref<Engine::OrbitAim> _pov;
    Engine::Vector3 _defaultTrackedObjectOffset;   // metres
    float _defaultVerticalAxisMinValue = 0.0f;     // degrees
};

}  // namespace Korvanta::Camera
