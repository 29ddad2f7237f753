#include "orvik/GamePlay/Controls/CarControllerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/AI/PositioningAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/Utils/ActionExtentions.h"

namespace Orvik {

namespace {

// A held button reads 1 and a released one 0; a half-pressed analogue button changes nothing.
void ApplyButton(bool& held, float value) {
    if (value == 0.0f) held = false;
    else if (value >= 1.0f) held = true;
}

Korvanta::GameInputs* InputsOf(Korvanta::GlobalInputManager* manager) { return manager ? manager->GameInputs() : nullptr; }

}  // namespace

void CarControllerInput::Awake() {
    _inputManager = Korvanta::GlobalInputManager::Instance();
    Korvanta::GameInputs* inputs = InputsOf(_inputManager.Get());
    if (!inputs) {
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] CarControllerInput without the game's input actions: the car cannot be driven");
        return;
    }
    const Korvanta::GameInputs::PlayerActions player = inputs->Player();
    player.SetCallbacks(this);
    // A key already held when this receiver arrives raised its callbacks before it was there: start
    // from the actions' current values, or the player would have to press it again.
    if (player.Gas()) ApplyGas(player.Gas()->ReadValue<float>());
    if (player.Steering()) SetTargetHorizontal(player.Steering()->ReadValue<float>());
    if (player.Handbrake()) ApplyButton(_handBrake, player.Handbrake()->ReadValue<float>());
    if (player.NOS()) ApplyButton(_boost, player.NOS()->ReadValue<float>());
}

void CarControllerInput::OnDestroy() {
    ActionExtentions::SafeInvoke(OnDestroyAction);
    // Neither the input actions nor the hub may keep calling a receiver that is gone; removing this
    // one leaves a newer receiver of the map in place.
    if (Korvanta::GameInputs* inputs = InputsOf(_inputManager.Get())) inputs->Player().RemoveCallbacks(this);
    UnsubscribeBoosterArea();
}

void CarControllerInput::OnGas(const CallbackContext& context) { ApplyGas(context.ReadValue<float>()); }
void CarControllerInput::OnSteering(const CallbackContext& context) { SetTargetHorizontal(context.ReadValue<float>()); }
void CarControllerInput::OnHandbrake(const CallbackContext& context) { ApplyButton(_handBrake, context.ReadValue<float>()); }
void CarControllerInput::OnNOS(const CallbackContext& context) { ApplyButton(_boost, context.ReadValue<float>()); }

void CarControllerInput::ApplyGas(float value) {
    _acceleration = value >= 0.0f ? value : 0.0f;
    _brakeReverse = value >= 0.0f ? 0.0f : -value;
}

// The car reads steering as -1..1 and hands it to the physics unchecked, so nothing outside that
// range (a stick written as 3, a NaN) may reach it.
void CarControllerInput::SetTargetHorizontal(float value) {
    _targetHorizontal = std::isfinite(value) ? Engine::Mathf::Clamp(value, -1.0f, 1.0f) : 0.0f;
}

void CarControllerInput::Update() {
    // Scaled time: the wheel stays put while the game is paused. A negative or NaN change speed
    // (content) would walk the wheel away from its target.
    const float speed = std::max(0.0f, HorizontalChangeSpeed);
    _horizontal = Engine::Blend::TowardsByStep(_horizontal, _targetHorizontal, speed * Engine::Time::DeltaTime());
}

bool CarControllerInput::Initialize(VehicleController* vehicle) {
    InitializePlayer::Initialize(vehicle);
    if (CarController* car = Car()) {
        CarLighting = car->GetComponent<Orvik::CarLighting>();
        // A route-following computer driver keeps the car; the player's values then go unread.
        ICarControl* current = car->GetComponent<ICarControl>();
        if (!dynamic_cast<PositioningAIControl*>(current)) car->SetCarControl(this);
    }
    // Only a bound player hears the booster areas; an unbound one keeps its last value.
    if (IsInitialized()) SubscribeBoosterArea();
    return IsInitialized();
}

void CarControllerInput::Uninitialize() {
    if (CarController* car = Car(); car && car->Control() == this) car->SetCarControl(nullptr);
    CarLighting = nullptr;
    UnsubscribeBoosterArea();
    InitializePlayer::Uninitialize();
}

void CarControllerInput::SubscribeBoosterArea() {
    if (_boosterSubscribed) return;
    Korvanta::EventManager::OnBoosterArea.Add({this, &CarControllerInput::OnBoosterArea});
    _boosterSubscribed = true;
}

void CarControllerInput::UnsubscribeBoosterArea() {
    if (!_boosterSubscribed) return;
    Korvanta::EventManager::OnBoosterArea.Remove({this, &CarControllerInput::OnBoosterArea});
    _boosterSubscribed = false;
}

void CarControllerInput::OnBoosterArea(bool isEnter) { _boosterArea = isEnter; }

void CarControllerInput::SwitchLights() {
    if (Orvik::CarLighting* lighting = CarLighting.Get()) lighting->SwitchMainLights();
}

void CarControllerInput::SwitchLeftTurnSignal() {
    if (Orvik::CarLighting* lighting = CarLighting.Get()) lighting->TurnsEnable(TurnsStates::Left);
}

void CarControllerInput::SwitchRightTurnSignal() {
    if (Orvik::CarLighting* lighting = CarLighting.Get()) lighting->TurnsEnable(TurnsStates::Right);
}

void CarControllerInput::SwitchAlarm() {
    if (Orvik::CarLighting* lighting = CarLighting.Get()) lighting->TurnsEnable(TurnsStates::Alarm);
}

void CarControllerInput::NextGear() {
    if (CarController* car = Car()) car->NextGear();
}

void CarControllerInput::PrevGear() {
    if (CarController* car = Car()) car->PrevGear();
}

void CarControllerInput::ConnectTrailer() {
    if (CarController* car = Car()) car->TryConnectDisconnectTrailer();
}

void CarControllerInput::ResetCar() {
    if (VehicleController* vehicle = Vehicle()) vehicle->ResetVehicle();
}

void CarControllerInput::RestoreCar() {
    if (VehicleController* vehicle = Vehicle()) vehicle->RestoreVehicle();
}

void CarControllerInput::ChangeView() { ActionExtentions::SafeInvoke(OnChangeViewAction); }

void CarControllerInput::TryExitFromCar() {
    if (PlayerController* player = GetComponentInParent<PlayerController>()) player->ExitFromCar();
}

}  // namespace Orvik
