/*
 * Switches a component's whole object on or off, and puts an object with its descendants on one
 * layer, the parent before its children.
 */
#include "orvik/Utils/OtherExtentions.h"

#include "engine/Objects/SceneObject.h"

namespace Orvik {

void OtherExtentions::SetActive(Engine::Component& component, bool value) {
    component.GetSceneObject()->SetActive(value);
}

void OtherExtentions::SetLayerRecursively(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (Engine::Transform* child : object.GetTransform()->Children())
        SetLayerRecursively(*child->GetSceneObject(), layer);
}

}  // namespace Orvik
