#pragma once

#include "engine/Core/Vector2.h"

namespace Engine {

// Multi-touch screen with TouchCount slots "<Touchscreen>/touch0" .. "touch9", each with "press",
// "position" and "delta" (pixels, from the bottom-left corner; with "/x" and "/y"). "press",
// "position" and "delta" without a touch name are touch 0's. A finger takes the lowest free slot
// when it lands and keeps it until it lifts.
//
// Each input update turns the slots into the active touches of TouchInput, with their phases and
// recorded positions. When the screen has not been touched, TouchInput is left as it is, so code
// that sets touches there directly keeps them.
class Touchscreen {
public:
    static constexpr int TouchCount = 10;
    static constexpr int HistoryLength = 16;  // positions kept per touch

    // Finger events of the backend (or a test); seen at the next input update.
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);

    static void RegisterControls();
    static void Update();
    static void Reset();
};

}  // namespace Engine
