/*
 * Answers a scene handle's queries from the scene manager's records, caching nothing, so a closed
 * scene yields defaults.
 */
#include "engine/Objects/Scene.h"

#include "engine/Objects/SceneRoots.h"

namespace Engine {

bool Scene::IsValid() const { return _handle != 0 && detail::SceneInfo(_handle, nullptr, nullptr); }
bool Scene::IsLoaded() const { return IsValid(); }

std::string Scene::Name() const {
    std::string name;
    detail::SceneInfo(_handle, &name, nullptr);
    return name;
}

int Scene::BuildIndex() const {
    // SceneInfo leaves this untouched for a closed handle, hence the preset -1.
    int index = -1;
    detail::SceneInfo(_handle, nullptr, &index);
    return index;
}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    auto* roots = detail::SceneRootList(_handle);
    // Returned as a copy, so callers may reparent or add roots while iterating.
    return roots ? *roots : std::vector<SceneObject*>{};
}

int Scene::RootCount() const {
    auto* roots = detail::SceneRootList(_handle);
    return roots ? static_cast<int>(roots->size()) : 0;
}

}  // namespace Engine
