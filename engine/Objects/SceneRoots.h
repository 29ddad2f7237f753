#pragma once

#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

// Engine-internal: the object model keeps each scene's ordered root list, and a Scene value answers
// its queries, through these; the scene manager (engine/Scenes) owns the records behind them.
namespace Engine::detail {

// Name and build index of an open scene or the persistent scene; false for a closed handle.
bool SceneInfo(int handle, std::string* name, int* buildIndex);

// The scene a new root object goes to: the scene being built, else the active scene (an empty
// "Untitled" scene is opened when none is).
int SceneForNewRoot();
// Root list of an open scene or the persistent scene; nullptr for a closed handle.
std::vector<SceneObject*>* SceneRootList(int sceneHandle);
void AddRoot(int sceneHandle, SceneObject* object);
void RemoveRoot(int sceneHandle, SceneObject* object);
int PersistentSceneHandle();

}  // namespace Engine::detail
