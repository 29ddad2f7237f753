#pragma once

#include <vector>

namespace Engine {
class SceneObject;
}

// Engine-internal: the object model keeps each scene's ordered root list through these.
namespace Engine::detail {

// The scene a new root object goes to: the scene being built, else the active scene (an empty
// "Untitled" scene is opened when none is).
int SceneForNewRoot();
// Root list of an open scene or the persistent scene; nullptr for a closed handle.
std::vector<SceneObject*>* SceneRootList(int sceneHandle);
void AddRoot(int sceneHandle, SceneObject* object);
void RemoveRoot(int sceneHandle, SceneObject* object);
int PersistentSceneHandle();

}  // namespace Engine::detail
