/*
 * Turns each report into a single call to the game-analytics service. Reports become design events
 * whose ids join fixed words, caller-supplied ids and enumeration texts with colons, except the
 * free-roam report, which sets a custom dimension. The two id builders keep no state, so the same
 * arguments give the same text wherever they are called; changing their format changes the sent
 * ids and the keys built from them together.
 */
#include "korvanta/Analytics/DesignEventAnalyticsController.h"

#include "engine/Services/GameAnalytics.h"

namespace Korvanta {

using Engine::GameAnalytics;

// Level "3" with fail_bounds gives levels:3:fail_bounds. The level id goes in unescaped, so a
// colon inside it would add a segment.
std::string DesignEventAnalyticsController::LevelEventId(const std::string& levelId, LevelAnalytics levelAnalytics) {
    return "levels:" + levelId + ":" + ToString(levelAnalytics);
}

// Car "7" with an adCount of 2 and watched gives car_unlock:7:2:watched. The count is part of the
// id, so the same step at another count is a different event.
std::string DesignEventAnalyticsController::CarUnlockEventId(const std::string& carId, std::int32_t adCount,
                                                              CarUnlockAnalytics carUnlockAnalytics) {
    return "car_unlock:" + carId + ":" + std::to_string(adCount) + ":" + ToString(carUnlockAnalytics);
}

void DesignEventAnalyticsController::Init() { GameAnalytics::Initialize(); }

void DesignEventAnalyticsController::LogLevel(const std::string& levelId, LevelAnalytics levelAnalytics) {
    GameAnalytics::NewDesignEvent(LevelEventId(levelId, levelAnalytics));
}

void DesignEventAnalyticsController::LogLevelFirstStart(const std::string& levelId) {
    // The fixed word precedes the level id here: level "3" gives levels:first_start:3, while
    // LevelEventId would give levels:3:first_start.
    GameAnalytics::NewDesignEvent("levels:first_start:" + levelId);
}

void DesignEventAnalyticsController::LogCarSelect(const std::string& carId, const std::string& levelId) {
    GameAnalytics::NewDesignEvent("car_select:" + carId + ":" + levelId);
}

void DesignEventAnalyticsController::LogAd(AdTypeAnalytics adTypeAnalytics, const std::string& adPlacementAnalytics,
                                           AdStateAnalytics adStateAnalytics, AdSourceAnalytics adSourceAnalytics) {
    GameAnalytics::NewDesignEvent("ads:" + ToString(adSourceAnalytics) + ":" + ToString(adTypeAnalytics) + ":" +
                                  adPlacementAnalytics + ":" + ToString(adStateAnalytics));
}

void DesignEventAnalyticsController::LogCarUnlock(const std::string& carId, std::int32_t adCount,
                                                  CarUnlockAnalytics carUnlockAnalytics) {
    GameAnalytics::NewDesignEvent(CarUnlockEventId(carId, adCount, carUnlockAnalytics));
}

void DesignEventAnalyticsController::LogCarSelectRaceState(const std::string& carId, const std::string& levelId,
                                                           RaceStateAnalytics raceStateAnalytics) {
    // Starts with the same text as LogCarSelect's id and appends the race state, as in
    // car_select:7:3:race_state:replay.
    GameAnalytics::NewDesignEvent("car_select:" + carId + ":" + levelId + ":race_state:" + ToString(raceStateAnalytics));
}

// The exact play time is ignored; only the bucket's text is passed on, and no design event is
// sent.
void DesignEventAnalyticsController::LogFreeRoam(float, FreeRoamPlaytimeAnalytics freeRoamPlaytimeAnalytics) {
    GameAnalytics::SetCustomDimension01(ToString(freeRoamPlaytimeAnalytics));
}

void DesignEventAnalyticsController::LogCheckpointRespawn(const std::string& levelId, std::int32_t respawnCount) {
    GameAnalytics::NewDesignEvent("levels:" + levelId + ":reset:" + std::to_string(respawnCount));
}

}  // namespace Korvanta
