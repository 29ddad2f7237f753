#pragma once

#include <memory>
#include <vector>

namespace Engine {

class UIDrawList;

// The interface's draw lists of the current frame, handed over before the render step and drawn
// by the backend: screen lists by sorting order after the cameras, world lists inside each
// camera. The lists are shared, so one destroyed with its canvas mid-frame still draws. Main thread.
class UIRenderQueue {
public:
    static void Clear();
    static void Submit(std::shared_ptr<const UIDrawList> list);
    // Screen lists by sorting order (equal orders as submitted).
    static std::vector<std::shared_ptr<const UIDrawList>> ScreenLists();
    static const std::vector<std::shared_ptr<const UIDrawList>>& WorldLists();
};

}  // namespace Engine
