#pragma once

#include <vector>

#include "engine/Input/Touch.h"

namespace Engine {

// The touches active this frame. The input backend replaces them when it polls (a test does the
// same); the engine reset clears them. Main thread only.
class TouchInput {
public:
    static int ActiveTouchCount();
    // The touch at index, or a default touch for an index out of range.
    static Touch GetActiveTouch(int index);
    static void SetActiveTouches(std::vector<Touch> touches);
};

}  // namespace Engine
