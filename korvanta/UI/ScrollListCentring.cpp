/*
 * Finds how far a list entry lies from the viewport's origin and shifts the content back by that
 * distance, within limits.
 */
#include "korvanta/UI/ScrollListCentring.h"

#include <algorithm>

#include "engine/Objects/Transform.h"
#include "engine/UI/RectTransform.h"

namespace Korvanta {

void ScrollListCentring::CentreOn(const Engine::RectTransform& viewport, Engine::RectTransform& content, int childIndex) {
    Engine::Transform* list = content.GetTransform();
    if (list->ChildCount() == 0) return;
    // A negative index takes the first child. The empty list has already returned, so the upper
    // bound is at least 0.
    const Engine::Transform* child = list->GetChild(std::clamp(childIndex, 0, list->ChildCount() - 1));
    const float childX = viewport.WorldToLocal(child->Position()).x;  // units, in the viewport
    const float halfWidth = content.GetRect().width * 0.5f;
    // With the list at 100 and the child at 250, the target is -150; a content 200 wide limits it
    // to -100.
    const float x = std::clamp(list->LocalPosition().x - childX, -halfWidth, halfWidth);
    content.SetAnchoredPosition({x, content.AnchoredPosition().y});
}

}  // namespace Korvanta
