// One input update with the game's actions enabled and every device busy: keys, mouse motion, both
// gamepads' sticks and triggers, two touches moving and the accelerometer.
#include <benchmark/benchmark.h>

#include "engine/Input/Accelerometer.h"
#include "engine/Input/Gamepad.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Runtime/EngineReset.h"
#include "korvanta/Input/GameInputs.h"

namespace {

// The library may call this function several times while it settles on an iteration count, so each
// call resets the engine first and last, and no device, touch or action carries over.
void InputUpdateWithGameInputs(benchmark::State& state) {
    Engine::ResetEngine();
    Korvanta::GameInputs inputs;
    inputs.Enable();
    int calls = 0;
    // The handlers capture the local counter by reference, so none may be raised after this
    // function returns.
    for (Engine::InputAction* a : inputs.GetEnumerator())
        a->performed += [&calls](const Engine::InputActionCallbackContext&) { ++calls; };
    Engine::Gamepad::Connect(0);
    Engine::Gamepad::Connect(1);
    Engine::Accelerometer::SetPresent(true);
    Engine::Touchscreen::BeginTouch(1, {100, 100});
    Engine::Touchscreen::BeginTouch(2, {300, 100});
    // An untimed update takes in the new gamepads, accelerometer and touches, leaving the loop to
    // measure steady movement.
    Engine::InputSystem::Update();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f;
        // Alternates 1, 0, 1, 0, so W and A swap on each pass and the stick's x flips between 0.5
        // and -0.5. The mouse button is set to 1 every time and stays held. Setting the controls
        // is part of the measured time.
        const float wave = (static_cast<int>(t) % 2) ? 1.0f : 0.0f;
        Engine::InputSystem::SetControl("<Keyboard>/w", wave);
        Engine::InputSystem::SetControl("<Keyboard>/a", 1.0f - wave);
        Engine::InputSystem::SetControl("<Mouse>/leftButton", 1.0f);
        Engine::InputSystem::SetControl("<Mouse>/delta", Engine::Vector2{wave, 1});
        Engine::InputSystem::SetControl("<Gamepad>/leftStick", Engine::Vector2{wave - 0.5f, 0.2f});
        Engine::InputSystem::SetControl("<Gamepad>/rightTrigger", 0.5f * wave);
        Engine::InputSystem::SetControl("<Accelerometer>/acceleration", Engine::Vector3{0.1f * wave, -1, 0});
        Engine::Touchscreen::MoveTouch(1, {100 + t, 100});
        Engine::Touchscreen::MoveTouch(2, {300 - t, 100});
        Engine::InputSystem::Update();
    }
    benchmark::DoNotOptimize(calls);
    inputs.Dispose();
    Engine::ResetEngine();
}
BENCHMARK(InputUpdateWithGameInputs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
