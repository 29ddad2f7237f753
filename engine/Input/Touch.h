#pragma once

#include "engine/Core/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen.
struct Touch {
    int fingerId = 0;             // stable while the finger stays down
    Vector2 position;             // pixels, from the screen's bottom-left corner
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace Engine
