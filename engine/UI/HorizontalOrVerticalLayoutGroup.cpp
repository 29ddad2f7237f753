/*
 * Sizes and places children in a row or a column, one axis at a time. CalcAlongAxis adds up the
 * children's needs and stores the group's totals; SetChildrenAlongAxis reads those totals back to
 * share out the real size, so for each axis the calculation has to come first. Both go through
 * GetChildSizes, which keeps measuring and placing in agreement.
 */
#include "engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/Core/Mathf.h"
#include "engine/UI/LayoutUtility.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

// A child whose size is not controlled counts with its current size as both minimum and preferred.
// Forced expansion still gives it a share of the spare room, which widens its cell and not the
// child.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // Across the row (or down the column) the largest child decides; along it the sizes add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, one too many. Three children of 50 with spacing
    // 10 and padding 20 give 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* own = OwnRect();
    if (!own) return;
    const float size = own->GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const auto& children = RectChildren();

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With size 200, padding 20, min 40 and preferred 100, a rigid child gets 100 and a
            // flexible one the full inner 180. The inner max keeps the upper bound from falling
            // below min, which std::clamp requires.
            const float required = std::clamp(innerSize, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With nothing flexible the children move as one block by the alignment; otherwise the
        // surplus is split by weight: 100 spare over a total of 2 gives 50 per unit.
        if (TotalFlexible(axis) == 0) position = StartOffset(axis, TotalPreferred(axis) - combinedPadding);
        else flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Between minimum and preferred all children grow by the same fraction: totals of 100 and 200
    // in a size of 150 give 0.5. Equal totals are skipped, as they would divide by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            // The child keeps its own size inside its cell: a cell of 150, a child of 100 and an
            // alignment of 0.5 shift it by 25. The position still advances by the whole cell.
            const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        position += childSize + spacing;
    }
}

}  // namespace Engine
