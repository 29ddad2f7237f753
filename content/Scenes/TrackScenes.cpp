/*
 * Hands the engine two asset classes and the builders that make a track scene when its name is
 * loaded. The four base scenes are fixed; the rest come from one walk through the races database,
 * so a race added afterwards has no scene until this runs again.
 */
#include "content/Scenes/TrackScenes.h"

#include <string>

#include "content/Scenes/AdditiveTrackScene.h"
#include "content/Scenes/BridgeScene.h"
#include "content/Scenes/CanyonScene.h"
#include "content/Scenes/CliffScene.h"
#include "content/Scenes/ForestScene.h"
#include "content/Track/TrackLayout.h"
#include "content/Track/TrackPropSettings.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Storage/Resources.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"

namespace Content {

void RegisterTrackScenes() {
    Engine::Resources::RegisterClass<TrackLayout>("TrackLayout");
    Engine::Resources::RegisterClass<TrackPropSettings>("TrackPropSettings");
    Engine::Addressables::RegisterScene("Canyon", BuildCanyonScene);
    Engine::Addressables::RegisterScene("Forest", BuildForestScene);
    Engine::Addressables::RegisterScene("Bridge", BuildBridgeScene);
    Engine::Addressables::RegisterScene("Cliff", BuildCliffScene);
    Korvanta::AllRacesHolderSO* races = Korvanta::AllRacesHolderSO::Instance();
    // The base scenes are registered by now, so a missing database costs only the additive ones.
    if (!races) return;  // its loader has said why
    for (const auto& ref : races->AllRaces()) {
        const Korvanta::RaceSO* race = ref.Get();
        // A race that does not resolve or names no additive scene is passed over.
        if (!race || race->AdditiveSceneName().empty()) continue;
        // Names, not the asset: the builder runs long after, perhaps with the data reloaded.
        const std::string id = race->RaceId(), base = race->BaseSceneName();
        Engine::Addressables::RegisterScene(race->AdditiveSceneName(), [id, base](Engine::Scene) { BuildAdditiveTrackScene(id, base); });
    }
}

}  // namespace Content
