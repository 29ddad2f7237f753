#include "content/Drivers/ActionDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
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
void ActionDriver::OnSteering(const CallbackContext& context) { SetTargetHorizontal(context.ReadValue<float>()); }
void ActionDriver::OnHandbrake(const CallbackContext& context) { ApplyButton(_handBrake, context.ReadValue<float>()); }
void ActionDriver::OnNOS(const CallbackContext& context) { ApplyButton(_boost, context.ReadValue<float>()); }

// The car reads steering as -1..1 and hands it to the physics unchecked, so nothing outside that
// range (a stick written as 3, a NaN) may reach it.
void ActionDriver::SetTargetHorizontal(float value) {
    _targetHorizontal = std::isfinite(value) ? Engine::Mathf::Clamp(value, -1.0f, 1.0f) : 0.0f;
}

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
    if (player.Steering()) SetTargetHorizontal(player.Steering()->ReadValue<float>());
    if (player.Handbrake()) ApplyButton(_handBrake, player.Handbrake()->ReadValue<float>());
    if (player.NOS()) ApplyButton(_boost, player.NOS()->ReadValue<float>());
}

void ActionDriver::OnDisable() { Korvanta::EventManager::OnBoosterArea.Remove({this, &ActionDriver::OnBoosterArea}); }

void ActionDriver::Update() {
    // Scaled time: the wheel stays put while the game is paused.
    // A negative or NaN change speed (content) would walk the wheel away from its target.
    const float speed = std::max(0.0f, HorizontalChangeSpeed);
    _horizontal = Engine::Blend::TowardsByStep(_horizontal, _targetHorizontal, speed * Engine::Time::DeltaTime());
}

void ActionDriver::OnBoosterArea(bool isEnter) { _inBoosterArea = isEnter; }

}  // namespace Content
