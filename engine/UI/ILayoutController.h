#pragma once

namespace Engine {

// A component that sets rectangles from the layout elements: a group places its children, a
// fitter sizes its own object. Horizontal runs before vertical, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // True for a controller that sizes its own object (it runs before the groups on that object).
    virtual bool ControlsSelf() const { return false; }
};

}  // namespace Engine
