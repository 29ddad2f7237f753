/*
 * Hands the active race's two scene names to the base loader through `sceneNames`, and makes the
 * base scene active once the loader reports its scenes loaded. InitSceneNames has to run first,
 * because the later step finds the scene by the name kept there.
 */
#include "korvanta/Core/TrackLoadSceneManager.h"

#include "engine/Scenes/SceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"

namespace Korvanta {

void TrackLoadSceneManager::InitSceneNames() {
    ReferenceManager* refs = ReferenceManager::Instance();
    ActiveRaceHolderSO* active = refs ? refs->ActiveRaceHolder() : nullptr;
    const RaceSO* race = active ? active->Race() : nullptr;
    _baseSceneName = race ? race->BaseSceneName() : std::string();
    _baseAdditiveSceneName = race ? race->AdditiveSceneName() : std::string();
    sceneNames.clear();
    if (race) sceneNames = {_baseSceneName, _baseAdditiveSceneName};
}

void TrackLoadSceneManager::OnAdditiveScenesLoaded() {
    AdditiveSceneLoader::OnAdditiveScenesLoaded();
    Engine::Scene base = Engine::SceneManager::GetSceneByName(_baseSceneName);
    // When no valid scene has that name, the active scene stays as it was.
    if (base.IsValid()) Engine::SceneManager::SetActiveScene(base);
}

}  // namespace Korvanta
