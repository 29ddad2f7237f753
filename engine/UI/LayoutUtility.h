#pragma once

namespace Engine {

class RectTransform;

// The sizes an object's layout elements ask for along an axis (0 horizontal, 1 vertical):
// the largest value any enabled element gives, 0 when none gives one; preferred is never below
// min. Units of the canvas.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace Engine
