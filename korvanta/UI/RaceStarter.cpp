/*
 * Empties the screens, asks for the racing scene and then for the interstitial, in that order.
 */
#include "korvanta/UI/RaceStarter.h"

#include "engine/UI/ScreenGraph.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"

namespace Korvanta {

void RaceStarter::StartRace() {
    Engine::ScreenGraph::SendGameEvent(Helper::GameEventNameStrings::OnEmptyState);
    ReferenceManager* refs = ReferenceManager::Instance();
    // With no reference manager or scene manager nothing loads, but the interstitial is still
    // asked for.
    if (GlobalSceneManager* scenes = refs ? refs->GlobalSceneManager() : nullptr) scenes->LoadRacingScene();
    EventManager::ShowInterstitial(InterstitialType::BeforeLevel);
}

}  // namespace Korvanta
