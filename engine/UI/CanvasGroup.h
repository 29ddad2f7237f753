#pragma once

#include "engine/Objects/Component.h"

namespace Engine {

// Fades, locks or lets pointers through a whole part of an interface at once (a view that is
// animating in or out). Groups above one another multiply their alpha and all have to allow
// interaction and hits, up to a group that ignores its parents.
class CanvasGroup : public Component {
public:
    // Designer-set.
    float alpha = 1.0f;         // 0 invisible .. 1 as drawn; multiplies every graphic's alpha below
    bool interactable = true;   // false: the selectables below do not react (and show disabled)
    bool blocksRaycasts = true; // false: pointers pass through the graphics below
    bool ignoreParentGroups = false;

    // alpha within 0..1 (a non-finite alpha counts as 1).
    float ClampedAlpha() const;

    // Over the enabled groups on `object` and its ancestors: the product of their alpha, and
    // whether every one allows interaction, and hits.
    static float AlphaFor(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace Engine
