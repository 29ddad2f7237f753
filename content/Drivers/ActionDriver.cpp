#include "content/Drivers/ActionDriver.h"

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalInputManager.h"

namespace Content {

namespace {

// A held button reads 1 and a released one 0; a half-pressed analogue button changes nothing.
void ApplyButton(bool& held, float value) {
    if (value == 0.0f) held = false;
    else if (value >= 1.0f) held = true;
}

}  // namespace

void ActionDriver::OnGas(const CallbackContext& context) { ApplyGas(context.ReadValue<float>()); }
void ActionDriver::OnSteering(const CallbackContext& context) { _targetHorizontal = context.ReadValue<float>(); }
void ActionDriver::OnHandbrake(const CallbackContext& context) { ApplyButton(_handBrake, context.ReadValue<float>()); }
void ActionDriver::OnNOS(const CallbackContext& context) { ApplyButton(_boost, context.ReadValue<float>()); }

void ActionDriver::ApplyGas(float value) {
    _acceleration = value >= 0.0f ? value : 0.0f;
    _brakeReverse = value >= 0.0f ? 0.0f : -value;
}

void ActionDriver::OnEnable() {
    Korvanta::EventManager::OnBoosterArea.Add({this, &ActionDriver::OnBoosterArea});
    Korvanta::GlobalInputManager* manager = Korvanta::GlobalInputManager::Instance();
    Korvanta::GameInputs* inputs = manager ? manager->GameInputs() : nullptr;
    if (!inputs) {
        Engine::Log::Error("[ActionDriver] No game input actions: the car cannot be driven by hand");
        return;
    }
    const Korvanta::GameInputs::PlayerActions player = inputs->Player();
    player.SetCallbacks(this);
    // A key already held when the car arrives has raised its callbacks before this receiver was
    // there: start from the actions' current values, or the player would have to press it again.
    if (player.Gas()) ApplyGas(player.Gas()->ReadValue<float>());
    if (player.Steering()) _targetHorizontal = player.Steering()->ReadValue<float>();
    if (player.Handbrake()) ApplyButton(_handBrake, player.Handbrake()->ReadValue<float>());
    if (player.NOS()) ApplyButton(_boost, player.NOS()->ReadValue<float>());
}

void ActionDriver::OnDisable() { Korvanta::EventManager::OnBoosterArea.Remove({this, &ActionDriver::OnBoosterArea}); }

void ActionDriver::Update() {
    // Scaled time: the wheel stays put while the game is paused.
    _horizontal = Engine::Blend::TowardsByStep(_horizontal, _targetHorizontal, HorizontalChangeSpeed * Engine::Time::DeltaTime());
}

void ActionDriver::OnBoosterArea(bool isEnter) { _inBoosterArea = isEnter; }

}  // namespace Content
