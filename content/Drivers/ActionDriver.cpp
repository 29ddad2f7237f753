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

void ActionDriver::OnGas(const CallbackContext& context) {
    const float v = context.ReadValue<float>();
    _acceleration = v >= 0.0f ? v : 0.0f;
    _brakeReverse = v >= 0.0f ? 0.0f : -v;
}

void ActionDriver::OnSteering(const CallbackContext& context) {
    _targetHorizontal = context.ReadValue<float>();
}

void ActionDriver::OnHandbrake(const CallbackContext& context) { ApplyButton(_handBrake, context.ReadValue<float>()); }

void ActionDriver::OnNOS(const CallbackContext& context) { ApplyButton(_boost, context.ReadValue<float>()); }

void ActionDriver::OnEnable() {
    Korvanta::EventManager::OnBoosterArea.Add({this, &ActionDriver::OnBoosterArea});
    Korvanta::GlobalInputManager* manager = Korvanta::GlobalInputManager::Instance();
    Korvanta::GameInputs* inputs = manager ? manager->GameInputs() : nullptr;
    if (!inputs) {
        Engine::Log::Error("[ActionDriver] No game input actions: the car cannot be driven by hand");
        return;
    }
    inputs->Player().SetCallbacks(this);
}

void ActionDriver::OnDisable() { Korvanta::EventManager::OnBoosterArea.Remove({this, &ActionDriver::OnBoosterArea}); }

void ActionDriver::Update() {
    // Scaled time: the wheel stays put while the game is paused.
    _horizontal = Engine::Blend::TowardsByStep(_horizontal, _targetHorizontal, HorizontalChangeSpeed * Engine::Time::DeltaTime());
}

void ActionDriver::OnBoosterArea(bool isEnter) { _inBoosterArea = isEnter; }

}  // namespace Content
