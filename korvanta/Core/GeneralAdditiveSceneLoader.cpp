/*
 * Hands one configured scene name to the base loader, then switches the active scene to it after
 * the base class has done its own loaded-step.
 */
#include "korvanta/Core/GeneralAdditiveSceneLoader.h"

#include "engine/Core/Log.h"
#include "engine/Scenes/SceneManager.h"

namespace Korvanta {

void GeneralAdditiveSceneLoader::InitSceneNames() { sceneNames = {sceneNameToLoad}; }

void GeneralAdditiveSceneLoader::OnAdditiveScenesLoaded() {
    AdditiveSceneLoader::OnAdditiveScenesLoaded();
    Engine::Scene scene = Engine::SceneManager::GetSceneByName(sceneNameToLoad);
    // A refusal is only logged.
    if (!Engine::SceneManager::SetActiveScene(scene))
        Engine::Log::Error("GeneralAdditiveSceneLoader: scene \"" + sceneNameToLoad + "\" is not open and cannot be made active");
}

}  // namespace Korvanta
