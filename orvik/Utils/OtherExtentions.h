#pragma once

namespace Engine {
class Component;
class SceneObject;
}

namespace Orvik {

struct OtherExtentions {
    static void SetActive(Engine::Component& component, bool value);
    // The object and all its descendants, depth first.
    static void SetLayerRecursively(Engine::SceneObject& object, int layer);
};

}  // namespace Orvik
