/*
 * Holds the small steps that views combine when the player leaves a race. It keeps no state: the
 * scene manager and the analytics are looked up at each call, and a step whose manager is absent
 * does nothing.
 */
#include "korvanta/UI/RaceViewExits.h"

#include "engine/UI/ScreenGraph.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/ActiveRaceLookup.h"

namespace Korvanta {

void RaceViewExits::SendEmptyState() { Engine::ScreenGraph::SendGameEvent(Helper::GameEventNameStrings::OnEmptyState); }

void RaceViewExits::LoadMainScene() {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (GlobalSceneManager* flow = refs ? refs->GlobalSceneManager() : nullptr) flow->LoadMainScene();
}

void RaceViewExits::LogLevel(int raceIndex, LevelAnalytics levelAnalytics) {
    if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics()) analytics->LogLevel(raceIndex, levelAnalytics);
}

void RaceViewExits::LogReplay(int raceIndex, LevelAnalytics levelAnalytics) {
    // One lookup serves both reports, so they are made together or not at all.
    AnalyticsManager* analytics = ActiveRaceLookup::Analytics();
    if (!analytics) return;
    analytics->LogLevel(raceIndex, levelAnalytics);
    analytics->LogCarSelectRaceState(ActiveRaceLookup::VehicleId(), raceIndex, RaceStateAnalytics::replay);
}

// The order matters: the screen graph gets its event before SkipRace is raised, so the request's
// handlers run after it.
void RaceViewExits::SkipLevel(int raceIndex) {
    LogLevel(raceIndex, LevelAnalytics::skip_level);
    SendEmptyState();
    EventManager::SkipRace();
}

}  // namespace Korvanta
