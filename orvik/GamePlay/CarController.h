#pragma once

#include <vector>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Event.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "orvik/GamePlay/NitroState.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Engine {
class Collider;
class Transform;
}

namespace Orvik {

class DamageableObject;
class ICarControl;
class TrailerController;
class Wheel;

// A car: reads its driver every physics step and runs the engine, the gearbox, the brakes and the
// steering, handing torques and angles to its wheels, and tows a trailer on request. One class over
// five sources: this core (set-up, step order, reset), CarControllerEngine.cpp,
// CarControllerTransmission.cpp, CarControllerSteering.cpp and CarControllerTrailer.cpp.
class CarController : public VehicleController {
public:
    // Engine settings (designer-set, one record per engine).
    struct EngineConfig {
        float MaxMotorTorque = 150;            // N·m, the engine's total torque at curve value 1
        Engine::AnimationCurve MotorTorqueFromRpmCurve;  // torque share (0..1) over engine speed in thousands of rpm
        float MaxRPM = 7000;                   // rpm, highest target engine speed
        float MinRPM = 700;                    // rpm, idle
        float RPMEngineToRPMWheelsFast = 15;   // 1/s, engine-speed blend rate when revving up under throttle
        float RPMEngineToRPMWheelsSlow = 4;    // 1/s, engine-speed blend rate otherwise
        float SpeedLimit = 0;                  // m/s, top speed; 0 = none
        float CutOffRPM = 6800;                // rpm, rev limiter trigger
        float TargetCutOffRPM = 6400;          // rpm, where the limiter pulls the engine down to
        float CutOffTime = 0.1f;               // s, limiter hold
        bool EnableTurbo = false;
        float TurboIncreaseSpeed = 3;          // 1/s at full engine speed: turbo build-up rate
        float TurboDecreaseSpeed = 10;         // 1/s, turbo fall rate
        float TurboAdditionalTorque = 0.2f;    // extra torque share at full turbo
        bool EnableBoost = false;              // nitro present
        float BoostAmount = 2;                 // s, nitro tank size
        float BoostAdditionalPower = 1;        // extra torque share while nitro burns
        float BoosterAreaAmount = 2;           // s, booster-area boost after leaving the area
        float BoosterAreaAdditionalPower = 1;  // extra torque share while the booster is active
        float ProbabilityBackfire = 0.2f;      // 0..1, chance at the limiter and at an up-shift
        float RPMToNextGear = 6500;            // rpm, automatic up-shift
        float RPMToPrevGearDiff = 500;         // rpm, margin kept below the up-shift after a down-shift
    };

    // Gearbox settings (designer-set).
    struct GearboxConfig {
        float ChangeUpGearTime = 0.3f;    // s without torque after an up-shift
        float ChangeDownGearTime = 0.2f;  // s without torque after a down-shift
        bool AutomaticGearBox = true;
        std::vector<float> GearsRatio;    // forward ratios, first gear first (> 0)
        float MainRatio = 1;              // final drive
        bool HasRGear = true;
        float ReversGearRatio = 1;        // > 0; applied backwards
    };

    // Steering and driving aids (designer-set).
    struct SteerConfig {
        float MaxSteerAngle = 25;                        // degrees
        bool EnableSteerLimit = true;
        Engine::AnimationCurve SteerLimitCurve;          // steering share (0..1) over speed in m/s
        Engine::AnimationCurve SteerChangeSpeedToVelocity;    // degrees/s over |velocity angle - steer angle| (degrees)
        Engine::AnimationCurve SteerChangeSpeedFromVelocity;  // the same while steering away from the velocity
        float MaxVelocityAngleForHelp = 120;             // degrees
        float MinSpeedForHelp = 1.5f;                    // m/s
        float HelpDriftIntensity = 0.8f;                 // share of the velocity angle given as counter-steer
        Engine::AnimationCurve HandBrakeAngularHelpCurve;  // rad/s² of yaw help over yaw rate (rad/s, signed)
        Engine::AnimationCurve DriftResistanceCurve;     // rad/s² against the drift over yaw rate (rad/s, signed)
        float MaxSpeedForMaxAngularHelp = 20;            // m/s at which the yaw help is full
        float DriftLimitAngle = 0;                       // degrees; 0 = no limit
        float ABS = 0;                                   // anti-lock strength 0..1; 0 = off
        float TCS = 0;                                   // traction control strength 0..1; 0 = off
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Engine.
    void StartEngine();
    void StopEngine();
    void PlayBackfireWithProbability();
    void PlayBackfireWithProbability(float probability);  // 0..1
    void ResetVehicle() override;

    float MaxRPM() const { return Engine.MaxRPM; }  // rpm
    float MinRPM() const { return Engine.MinRPM; }  // rpm
    float EngineHealth() const;                     // 0..1, 1 without an engine part
    float CurrentMotorTorque() const;               // torque share after curve, turbo, boosts, TCS and speed limit

    // Gearbox.
    void NextGear();
    void PrevGear();
    int CurrentGear() const { return _CurrentGear; }  // -1 reverse, 0 neutral, 1..n forward
    void SetCurrentGear(int gear);
    int CurrentGearIndex() const { return _CurrentGear + 1; }
    bool InChangeGear() const { return ChangeGearTimer > 0; }

    // Driver.
    ICarControl* Control() const;
    void SetCarControl(ICarControl* control);
    float HorizontalControl() const;  // -1..1, 0 without a driver or with BlockControl
    bool InHandBrake() const;

    // Trailer hitch: unhitches the towed trailer, else hitches the one whose connector is in reach;
    // raises OnConnectTrailer after either. Nothing happens with neither.
    virtual void TryConnectDisconnectTrailer();
    bool CanConnectTrailer() const { return _CanConnectTrailer; }
    VehicleController* ConnectedTrailer() const;  // the trailer towed now; none until one is hitched
    TrailerController* NearestTrailer() const { return _NearestTrailer.Get(); }
    // A trailer connector's trigger (a collider on a layer of TrailerConnectorMask on a rigid body)
    // brings its trailer within reach; leaving it takes the trailer out of reach unless it is towed.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    // Designer-set.
    float SteerWheelMaxAngle = 0;             // degrees of the visual steering wheel at full steer
    Engine::Ref<Engine::Transform> SteerWheel;
    int TrailerConnectorMask = 0;             // layers of trailer connector triggers (bit n = layer n)
    Engine::Ref<Engine::Transform> TrailerConnectorPosition;  // the car's hitch point
    bool BlockControl = false;                // run-time switch: ignore the driver
    bool StartEngineInAwake = false;
    float StartEngineDellay = 0.5f;           // s of start-up
    EngineConfig Engine;
    bool freeRoamOverride = true;
    EngineConfig FreeRoamEngine;
    Engine::Ref<DamageableObject> EngineDamageableObject;
    SteerConfig Steer;
    GearboxConfig Gearbox;

    // Events.
    Engine::Event<void(float)> OnStartEngineAction;  // start duration, s
    Engine::Event<void()> OnStopEngineAction;
    Engine::Event<void()> BackFireAction;
    Engine::Event<void(int)> OnChangeGearAction;     // the new gear
    // Raised after every hitch and unhitch of a trailer: what the chase camera frames grows or
    // shrinks with it.
    Engine::Event<void()> OnConnectTrailer;

    // Run-time state.
    float SteerWheelStartXAngle = 0;  // degrees, local X of the steering wheel at creation
    bool EngineIsOn = false;
    float EngineRPM = 0;              // rpm
    float TargetRPM = 0;              // rpm
    float EngineLoad = 0;             // about -1..1
    float MaxMotorTorque = 0;         // N·m per drive wheel
    float CutOffTimer = 0;            // s
    bool InCutOff = false;
    float CurrentAcceleration = 0;    // 0..1
    float CurrentTurbo = 0;           // 0..1
    float CurrentBrake = 0;           // 0..1
    float BoostAmount = 0;            // s of nitro left
    float BoosterAreaAmount = 0;      // s of booster left
    bool InBoost = false;
    bool InBoosterArea = false;
    float TCSMultiplayer = 1;         // 0..1
    Orvik::NitroState NitroState = Orvik::NitroState::Usable;
    Engine::RoutineHandle StartEngineRoutine{};
    float PrevSteerAngle = 0;         // degrees
    float CurrentSteerAngle = 0;      // degrees, > 0 right
    float WheelMaxSteerAngle = 0;     // largest |SteerPercent|
    std::vector<Engine::Ref<Wheel>> SteeringWheels;
    bool ABSIsActive = false;
    float ChangeGearTimer = 0;        // s
    std::vector<float> AllGearsRatio; // indexed by gear + 1
    std::vector<Engine::Ref<Wheel>> DriveWheels;

private:
    // Engine side (CarControllerEngine.cpp).
    void SetUpEngine();
    void EngineStep(float dt);
    void EngineOnStep(float dt);
    void ReadInputs();
    void UpdateTractionControl();
    void UpdateEngineSpeed(float dt);
    void UpdateTurbo(float dt);
    void UpdateNitro(float dt);
    void UpdateBoosterArea(float dt);
    void OnNitroItemCollected(float seconds);
    Engine::Routine StartEngineSequence();
    float DriveWheelsRpm() const;

    // Gearbox and brakes (CarControllerTransmission.cpp).
    void SetUpGearbox();
    void TransmissionStep(float dt);
    void AutomaticShift();
    void BrakeStep();

    // Steering (CarControllerSteering.cpp).
    void SetUpSteering();
    void SteeringStep(float dt);
    void YawCorrection(float dt);
    void SteerWheelStep();

    bool _isNitroEventSent = false;
    bool _startRoutineRunning = false;
    int _CurrentGear = 0;
    ICarControl* _carControl = nullptr;
    Engine::Ref<Engine::Object> _carControlOwner;  // keeps _carControl from outliving its object
    bool _carControlIsObject = false;
    bool _nitroSubscribed = false;
    bool _CanConnectTrailer = false;
    Engine::Ref<TrailerController> _ConnectedTrailer;
    Engine::Ref<TrailerController> _NearestTrailer;
};

}  // namespace Orvik
