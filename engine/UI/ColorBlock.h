#pragma once

#include "engine/Core/Color.h"

namespace Engine {

// The tints a selectable gives its target graphic in each state (multiplied over its colour).
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // a mouse over it
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // not interactable
    float colorMultiplier = 1.0f;                    // scales the tint, so a brighter-than-white tint is possible
};

}  // namespace Engine
