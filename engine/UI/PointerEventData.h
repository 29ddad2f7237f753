#pragma once

#include "engine/Core/Vector2.h"

namespace Engine {

// What a pointer-down or pointer-up handler of an interface object receives.
struct PointerEventData {
    int pointerId = -1;  // a touch's finger id, or -1 for the mouse
    Vector2 position;    // pixels, from the screen's bottom-left corner
};

}  // namespace Engine
