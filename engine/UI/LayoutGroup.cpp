/*
 * Gathers the children a group arranges, stores the totals it reports per axis (0 horizontal, 1
 * vertical), and places children from the left or top edge. The horizontal input step refills the
 * child list, so it has to run before anything reads RectChildren.
 */
#include "engine/UI/LayoutGroup.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

RectTransform* LayoutGroup::OwnRect() const { return GetComponent<RectTransform>(); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    for (Transform* child : GetTransform()->Children()) {
        if (!child->GetSceneObject()->ActiveSelf()) continue;
        if (RectTransform* rt = RectTransform::Of(child)) _rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Offsets run down from the top edge, so the vertical share is flipped to make the top 0.
    return axis == 0 ? HorizontalShare(childAlignment) : 1.0f - VerticalShare(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const RectTransform* rt = OwnRect();
    const float available = rt ? rt->GetRect().Size()[axis] : 0.0f;
    // With 100 available, padding of 10 on each side and children needing 50, the surplus is 30,
    // and centring starts them at 10 + 15 = 25. A negative surplus makes centred children overflow
    // both sides equally.
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, child.SizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

}  // namespace Engine
