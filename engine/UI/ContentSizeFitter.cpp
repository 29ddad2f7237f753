/*
 * Measures its own rectangle along one axis and resizes it to the minimum or preferred size, doing
 * nothing for an unconstrained axis or without a RectTransform.
 */
#include "engine/UI/ContentSizeFitter.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    // Axis 0 is horizontal; any other value would count as vertical.
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0, horizontalFit); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1, verticalFit); }

}  // namespace Engine
