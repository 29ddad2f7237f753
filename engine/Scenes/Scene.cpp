/*
 * Answers questions about a scene by looking its handle up in the scene manager's records each
 * time, so a Scene value holds no state that could go stale.
 */
#include "engine/Scenes/Scene.h"

#include "engine/Scenes/SceneManager.h"
#include "engine/Scenes/SceneRoots.h"

namespace Engine {

namespace detail {
// SceneManager.cpp
bool SceneInfo(int handle, std::string* name, int* buildIndex);
}  // namespace detail

bool Scene::IsValid() const { return _handle != 0 && detail::SceneInfo(_handle, nullptr, nullptr); }
bool Scene::IsLoaded() const { return IsValid(); }

std::string Scene::Name() const {
    // The lookup writes nothing when it fails, so this default is the answer for an invalid scene.
    std::string name;
    detail::SceneInfo(_handle, &name, nullptr);
    return name;
}

int Scene::BuildIndex() const {
    int index = -1;
    detail::SceneInfo(_handle, nullptr, &index);
    return index;
}

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    // Returned as a copy, so callers may create or destroy roots while iterating.
    auto* roots = detail::SceneRootList(_handle);
    return roots ? *roots : std::vector<SceneObject*>{};
}

int Scene::RootCount() const {
    auto* roots = detail::SceneRootList(_handle);
    return roots ? static_cast<int>(roots->size()) : 0;
}

}  // namespace Engine
