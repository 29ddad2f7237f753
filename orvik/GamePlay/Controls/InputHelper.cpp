/*
 * Answers input queries straight from the engine's devices and carries nothing from one call to
 * the next: the shared touch record is overwritten before it is read.
 */
#include "orvik/GamePlay/Controls/InputHelper.h"

#include "engine/Input/Accelerometer.h"
#include "engine/Input/Keyboard.h"
#include "engine/Input/Mouse.h"
#include "engine/Input/TouchInput.h"
#include "orvik/Balance/GameSettings.h"

namespace Orvik {

bool InputHelper::EscapeWasPresed() { return Engine::Keyboard::WasPressedThisFrame("escape"); }

int InputHelper::GetGamepadNames(std::vector<std::string>& names) {
    names.clear();
    return 0;
}

Engine::Vector3 InputHelper::GetAccelerometerData() {
    return Engine::Accelerometer::IsPresent() ? Engine::Accelerometer::Acceleration() : Engine::Vector3::zero();
}

Engine::Vector2 InputHelper::GetNearestTouchPosition(const Engine::Vector2& pos) {
    // Off mobile the mouse is the one pointer, so `pos` has no say in the result.
    if (!GameSettings::IsMobilePlatform) {
        const Engine::Vector2 mouse = Engine::Mouse::Position();
        return {mouse.x, mouse.y};
    }
    Engine::Vector2 nearest;
    // Negative means no touch measured yet, since a squared distance cannot be below 0. Touches 5
    // and 3 pixels away take it from -1 to 25 to 9.
    float best = -1.0f;
    for (int i = 0; i < Engine::TouchInput::ActiveTouchCount(); ++i) {
        _touch = Engine::TouchInput::GetActiveTouch(i);
        const float sqr = (_touch.position - pos).SqrMagnitude();
        if (best < 0.0f || sqr < best) {
            best = sqr;
            nearest = _touch.position;
        }
    }
    return nearest;
}

}  // namespace Orvik
