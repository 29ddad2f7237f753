/*
 * Loads a set of scenes in numbered rounds. Init opens a round and waits one frame, then every
 * scene is requested at once and each completion comes back with the round it belongs to.
 * Successes are counted until they match the list, which triggers the arrival hook. Unloading goes
 * through the same list and can run a stored action on completion, which is how a reload is
 * chained.
 */
#include "korvanta/Core/AdditiveSceneLoader.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "korvanta/Core/AddressableLoadWrapper.h"

namespace Korvanta {

void AdditiveSceneLoader::Init() {
    // Requests of round 1 still in flight carry 1, so once this makes the round 2 their
    // completions are ignored.
    ++_round;
    _sceneLoadCount = 0;
    _unloadSceneAction.Clear();
    InitSceneNames();
    // A second Init within the one-frame wait would otherwise leave two routines, each requesting
    // the whole list.
    if (_pendingLoad.IsRunning()) StopRoutine(_pendingLoad);
    _pendingLoad = StartRoutine(LoadAfterOneFrame());
}

Engine::Routine AdditiveSceneLoader::LoadAfterOneFrame() {
    co_await Engine::NextFrame{};
    // With an empty list nothing is requested, so OnAdditiveScenesLoaded is not called.
    if (!sceneNames.empty()) LoadAdditiveScenes();
}

void AdditiveSceneLoader::LoadAdditiveScenes() {
    // All at once, in list order; they may complete in any order.
    const unsigned round = _round;
    for (const std::string& name : sceneNames) {
        auto handle = AddressableLoadWrapper::LoadSceneAsync(name, Engine::LoadSceneMode::Additive, true, LoadPriority);
        // The round and name are captured by copy, because a later Init changes _round and may
        // refill sceneNames before this completes.
        handle.Completed() += Engine::Delegate<void(Engine::AsyncOperationHandle<Engine::SceneInstance>)>(
            [this, round, name](Engine::AsyncOperationHandle<Engine::SceneInstance> h) { OnLoadSceneCompleted(round, name, h); },
            this);
    }
}

void AdditiveSceneLoader::OnLoadSceneCompleted(unsigned round, const std::string& sceneName,
                                                Engine::AsyncOperationHandle<Engine::SceneInstance> handle) {
    if (round != _round) return;  // an earlier Init's request
    if (handle.IsDone() && handle.Status() == Engine::OperationStatus::Succeeded) {
        OnSceneLoaded();
    } else {
        OnAdditiveSceneLoadFailed(sceneName);
    }
}


void AdditiveSceneLoader::OnSceneLoaded() {
    ++_sceneLoadCount;
    // With three scenes, the third success makes the count 3 and reports; if one fails, the count
    // stops at 2 and the round never reports.
    if (_sceneLoadCount >= static_cast<int>(sceneNames.size())) OnAdditiveScenesLoaded();
}

void AdditiveSceneLoader::OnAdditiveSceneLoadFailed(const std::string& sceneName) {
    Engine::Log::Error(GetSceneObject()->GetName() + ": additive scene \"" + sceneName + "\" failed to load; " +
                       std::to_string(_sceneLoadCount) + " of " + std::to_string(sceneNames.size()) + " arrived");
}

void AdditiveSceneLoader::UnloadAdditiveScenes() {
    for (const std::string& name : sceneNames) {
        // Scenes that are not loaded, including those that failed to arrive, have nothing to
        // unload.
        if (!Engine::SceneManager::GetSceneByName(name).IsLoaded()) continue;
        Engine::AsyncOperationPtr operation = Engine::SceneManager::UnloadSceneAsync(name);
        operation->OnCompleted(Engine::Delegate<void(Engine::AsyncOperation&)>(this, &AdditiveSceneLoader::OnUnloadSceneCompleted));
    }
}

void AdditiveSceneLoader::OnUnloadSceneCompleted(Engine::AsyncOperation& operation) {
    if (operation.IsDone() && !_unloadSceneAction.Empty()) _unloadSceneAction.Invoke();
}

void AdditiveSceneLoader::OnDisableInit() { UnloadAdditiveScenes(); }

void AdditiveSceneLoader::LoadSceneForPlayHelperWindow() {
    // Subscribed before the unloading starts, so that a completion finds the action. Init clears
    // it again, which keeps later completions from starting another round.
    _unloadSceneAction += Engine::Delegate<void()>([this] { Init(); }, this);
    UnloadAdditiveScenes();
}

}  // namespace Korvanta
