#pragma once

#include "engine/CameraRig/CameraExtension.h"
#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/Ref.h"

namespace Orvik {
class CarController;
}

namespace Korvanta {
class VehicleManager;
}

namespace Korvanta::Camera {

// Widens the view with the vehicle's speed and, more at low speed, with its throttle, and lifts the
// camera with speed. Its curves are authored for a top speed and re-timed for the spawned vehicle
// (SetFovSpeedAnimationCurve). Nothing happens before a vehicle with a driver has spawned.
class CameraRigSpeedEffect : public Engine::CameraExtension {
public:
    // Editor-set; the curves run over the vehicle's speed in m/s.
    float fovChange = 15.0f;                           // degrees at the top speed (fovSpeedCurve's key 1)
    Engine::AnimationCurve yOffsetCurve;               // metres up; >= 2 keys (key 1 is put at the top speed)
    Engine::AnimationCurve fovSpeedCurve;              // degrees; >= 2 keys
    Engine::AnimationCurve accelerationMultiplierSpeedCurve;  // share of the throttle's widening; >= 4 keys
    float accelerationLerpSpeed = 1.0f;                // 1/s: share of the throttle gap closed per second of frame time
    float accelerationFovMultiplier = 0.0f;            // degrees at full throttle where the multiplier curve reads 1
    float speedFovMultiplier = 1.0f;                   // scales fovSpeedCurve
    float fovLerpSpeed = 1.0f;                         // 1/s: share of the field-of-view gap closed per pipeline second
    float yOffsetMultiplier = 1.0f;                    // scales the speed the height curve is read at

    // Keys of the curves that SetFovSpeedAnimationCurve moves.
    static constexpr int FovSpeedCurveKeys = 2;
    static constexpr int AccelerationCurveKeys = 4;
    static constexpr int YOffsetCurveKeys = 2;
    static constexpr float DefaultMaxSpeed = 200.0f;  // m/s: what a spawned vehicle's curves are timed for

    // Run time.
    float Acceleration() const { return acceleration; }  // smoothed throttle, about 0..1
    float FovValue() const { return fovValue; }          // degrees added
    Orvik::CarController* CarController() const { return _carController.Get(); }

    // Handler of the hub's VehicleSpawned: reads that vehicle's car from now on, its curves timed
    // for DefaultMaxSpeed.
    void OnVehicleSpawned(VehicleManager* vehicleManager);
    // Re-times the curves for a top speed (m/s): fovSpeedCurve's key 1 to (maxSpeed, fovChange),
    // accelerationMultiplierSpeedCurve's keys 1, 2, 3 to 0.35, 0.55 and 1 times maxSpeed,
    // yOffsetCurve's key 1 to maxSpeed. A curve with fewer keys than that is left as it is.
    void SetFovSpeedAnimationCurve(float maxSpeed);

    void Awake() override;
    void OnDestroy() override;
    void PostPipelineStageCallback(Engine::VirtualCameraBase& vcam, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;

private:
    // Run time.
    float acceleration = 0.0f;
    float fovValue = 0.0f;  // degrees
    Engine::Ref<Orvik::CarController> _carController;
};

}  // namespace Korvanta::Camera
