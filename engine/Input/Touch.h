#pragma once

#include <utility>
#include <vector>

#include "engine/Core/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen.
struct Touch {
    Touch() = default;
    Touch(int fingerId_, Vector2 position_, TouchPhase phase_, Vector2 deltaPosition_ = {}, std::vector<Vector2> history_ = {})
        : fingerId(fingerId_), position(position_), phase(phase_), deltaPosition(deltaPosition_), history(std::move(history_)) {}

    int fingerId = 0;             // stable while the finger stays down
    Vector2 position;             // pixels, from the screen's bottom-left corner
    TouchPhase phase = TouchPhase::Began;
    Vector2 deltaPosition;        // pixels moved since the previous input update
    // Positions of earlier input updates while the finger was down, newest first (at most
    // Touchscreen::HistoryLength); empty in the frame the finger lands.
    std::vector<Vector2> history;
};

}  // namespace Engine
