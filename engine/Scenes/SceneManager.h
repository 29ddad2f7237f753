#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Objects/Scene.h"
#include "engine/Scenes/AsyncOperation.h"

namespace Engine {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Scenes are builder functions registered by name (and optionally a build index). Loads are
// asynchronous: a scene activates in a later frame (at the start of the frame), in request order.
// Activating a scene runs its builder in a construction context, then Awake for every component,
// depth first, then OnEnable for each enabled one.
// A single-mode load first disables every non-persistent object of every open scene (OnDisable),
// then destroys them (OnDestroy) and closes those scenes, before the new scene's objects wake.
class SceneManager {
public:
    using Builder = std::function<void(Scene scene)>;

    static constexpr const char* PersistentSceneName = "DontDestroyOnLoad";

    // Registering a name again replaces it. buildIndex -1: loadable by name only.
    static void Register(const std::string& name, Builder builder, int buildIndex = -1);
    static bool IsRegistered(const std::string& name);
    static int SceneCountInBuildSettings();  // highest registered build index + 1

    // Unknown scene: an error line and an operation that is already done with status Failed.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Addressable scenes: same queue, a builder not in the registry. The scene gets build index -1.
    static AsyncOperationPtr LoadSceneAsyncFromBuilder(const std::string& name, Builder builder, LoadSceneMode mode);

    // Unloads in a later frame, in the same queue (OnDisable, then OnDestroy of its objects).
    // A scene that is not open, or the last open scene, gives a warning and a Failed operation.
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    static AsyncOperationPtr UnloadSceneAsync(Scene scene);

    // Open scenes in load order; the persistent scene is not among them.
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(const std::string& name);  // first open scene of that name, or invalid
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);  // false for a scene that is not open
    // Root objects only; false (with a warning) otherwise.
    static bool MoveGameObjectToScene(SceneObject* object, Scene scene);

    // Creates an empty open scene at once (tests, tools). The first one becomes the active scene.
    static Scene CreateScene(const std::string& name);
    static Scene PersistentScene();

    // Operations requested and not yet done.
    static int PendingOperationCount();

    // The first hook of each frame's input stage (never called from a callback): lets every
    // operation at the head of the queue that is ready act.
    static void ProcessOperations();
    // Engine reset, once every object is destroyed: closes every scene and drops the queue
    // (registrations stay).
    static void Reset();

    // Registry copy for the harness.
    struct Registration {
        Builder builder;
        int buildIndex = -1;
    };
    static std::map<std::string, Registration> SnapshotRegistry();
    static void RestoreRegistry(std::map<std::string, Registration> registry);

private:
    friend void DontDestroyOnLoad(SceneObject* object);
    static void MoveRoot(SceneObject* object, int sceneHandle);
    static AsyncOperationPtr NewOperation(const std::string& sceneName);
    static AsyncOperationPtr Failed(AsyncOperationPtr op, const std::string& error);
};

}  // namespace Engine
