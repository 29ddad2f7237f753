/*
 * Sets up the car, fixes the order of its physics step and guards access to its driver. The other
 * methods reach the driver through Control(), which answers null once a destroyed engine object
 * was driving, so each caller checks for null.
 */
#include "orvik/GamePlay/CarController.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/ICarControl.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

void CarController::Awake() {
    VehicleController::Awake();
    // A driver assigned before Awake is kept; otherwise one is looked up on the car's own object.
    if (!Control()) SetCarControl(GetComponent<ICarControl>());
    SetUpGearbox();
    // Divides the torque by the number of DriveWheels, so that list has to be filled by now.
    SetUpEngine();
    SetUpSteering();
}

void CarController::FixedUpdate() {
    const float dt = Engine::Time::FixedDeltaTime();
    VehicleController::FixedUpdate();
    // Runs ahead of the other car steps because it refreshes throttle, brake and engine speed for
    // this step.
    EngineStep(dt);
    TransmissionStep(dt);
    BrakeStep();
    SteeringStep(dt);
    SteerWheelStep();
}

void CarController::ResetVehicle() {
    VehicleController::ResetVehicle();
    EngineRPM = Engine.MinRPM;
    SetCurrentGear(0);
}

ICarControl* CarController::Control() const {
    // A driver that is an engine object (a component) is dropped once it is destroyed.
    return (!_carControlIsObject || _carControlOwner) ? _carControl : nullptr;
}

void CarController::SetCarControl(ICarControl* control) {
    _carControl = control;
    // A driver that is not an engine object cannot be tracked; its owner must pass null here
    // before destroying it.
    auto* owner = dynamic_cast<Engine::Object*>(control);
    _carControlOwner = owner;
    _carControlIsObject = owner != nullptr;
}

float CarController::HorizontalControl() const {
    ICarControl* control = Control();
    return (!control || BlockControl) ? 0.0f : control->Horizontal();
}

bool CarController::InHandBrake() const {
    ICarControl* control = Control();
    return control && control->HandBrake() && !BlockControl;
}

}  // namespace Orvik
