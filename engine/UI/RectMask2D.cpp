/*
 * Asks the object's own RectTransform for its world box at each call, storing nothing.
 */
#include "engine/UI/RectMask2D.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

Rect RectMask2D::WorldClipRect() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->WorldRect() : Rect();
}

}  // namespace Engine
