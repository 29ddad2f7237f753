#pragma once

#include <string>
#include <vector>

#include "engine/Addressables/AsyncOperationHandle.h"
#include "engine/Addressables/SceneInstance.h"
#include "engine/Core/Event.h"
#include "engine/Objects/Component.h"
#include "engine/Scenes/AsyncOperation.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

// Loads a list of addressable scenes additively and reports once all of them have arrived. A
// subclass names the scenes (InitSceneNames) and acts on their arrival (OnAdditiveScenesLoaded).
class AdditiveSceneLoader : public Engine::Component, public IInit {
public:
    static constexpr int LoadPriority = 100;

    // The addressable keys to load; InitSceneNames fills them at each Init.
    std::vector<std::string> sceneNames;

    // Starts a new round: the scenes are requested one frame later. A round still in flight is
    // forgotten: its completions no longer count. Scenes already loaded are not unloaded.
    void Init() override;
    virtual void InitSceneNames() = 0;
    virtual void LoadAdditiveScenes();
    virtual void OnAdditiveScenesLoaded() {}
    // A scene of the current round failed to load: this round will never report its scenes
    // loaded. The default logs it at error level.
    virtual void OnAdditiveSceneLoadFailed(const std::string& sceneName);

    void UnloadAdditiveScenes();
    void OnDisableInit();
    // Unloads the scenes and loads them again once they are gone.
    void LoadSceneForPlayHelperWindow();

    int SceneLoadCount() const { return _sceneLoadCount; }

protected:
    void OnSceneLoaded();
    void OnUnloadSceneCompleted(Engine::AsyncOperation& operation);

private:
    Engine::Routine LoadAfterOneFrame();
    // Counts a success of the current round; completions of an earlier round are ignored.
    void OnLoadSceneCompleted(unsigned round, const std::string& sceneName,
                              Engine::AsyncOperationHandle<Engine::SceneInstance> handle);

    // run time
    int _sceneLoadCount = 0;  // scenes of the current round loaded successfully
    Engine::Event<void()> _unloadSceneAction;
    unsigned _round = 0;      // bumped by Init; completions of older rounds are ignored
    Engine::RoutineHandle _pendingLoad;
};

}  // namespace Korvanta
