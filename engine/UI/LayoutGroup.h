#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Text/TextAnchor.h"
#include "engine/UI/ILayoutController.h"
#include "engine/UI/ILayoutElement.h"
#include "engine/UI/RectOffset.h"

namespace Engine {

class RectTransform;

// Places the active children of its object inside its rectangle (less the padding), and tells
// fitters and parent groups the size they need. Enabled, it lays out every frame before drawing;
// LayoutRebuilder::ForceRebuildLayoutImmediate does it at once.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    // Designer-set.
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;  // where the children gather when they need less room

    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    void CalculateLayoutInputHorizontal() override;

protected:
    RectTransform* OwnRect() const;
    // The children taking part, as collected by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    // 0 at the start (left or top) of the axis, 1 at its end.
    float AlignmentOnAxis(int axis) const;
    // Offset from the start edge at which `requiredSpaceWithoutPadding` sits by the alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the start edge (left, or top) of this rectangle; without a size it keeps its own.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

private:
    std::vector<RectTransform*> _rectChildren;
    float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
};

}  // namespace Engine
