#pragma once

#include "engine/UI/LayoutGroup.h"

namespace Engine {

// Children in a row or a column, `spacing` apart. A group that controls a child's size sets it
// from the child's layout sizes (min, preferred, then a share of the space left by flexibility);
// one that does not keeps the child's own size and only places it. Forcing expansion gives every
// child a flexible share, so the children fill the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Designer-set.
    float spacing = 0;  // units between neighbours
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

}  // namespace Engine
