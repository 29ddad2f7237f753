#pragma once

#include <cstdint>
#include <string>

#include "korvanta/Analytics/AdSourceAnalytics.h"
#include "korvanta/Analytics/AdStateAnalytics.h"
#include "korvanta/Analytics/AdTypeAnalytics.h"
#include "korvanta/Analytics/CarUnlockAnalytics.h"
#include "korvanta/Analytics/FreeRoamPlaytimeAnalytics.h"
#include "korvanta/Analytics/LevelAnalytics.h"
#include "korvanta/Analytics/RaceStateAnalytics.h"

namespace Korvanta {

// One analytics service behind the fan-out. Every report does nothing unless a service takes it.
// Level ids, car ids and placements arrive as the texts to send.
class AnalyticsControllerBase {
public:
    virtual ~AnalyticsControllerBase() = default;

    virtual void Init() = 0;
    virtual void LogLevel(const std::string& levelId, LevelAnalytics levelAnalytics);
    virtual void LogLevelFirstStart(const std::string& levelId);
    virtual void LogCarSelect(const std::string& carId, const std::string& levelId);
    virtual void LogAd(AdTypeAnalytics adTypeAnalytics, const std::string& adPlacementAnalytics,
                       AdStateAnalytics adStateAnalytics, AdSourceAnalytics adSourceAnalytics);
    virtual void LogCarUnlock(const std::string& carId, std::int32_t adCount, CarUnlockAnalytics carUnlockAnalytics);
    virtual void LogCarSelectRaceState(const std::string& carId, const std::string& levelId,
                                       RaceStateAnalytics raceStateAnalytics);
    virtual void LogFreeRoam(float playtime, FreeRoamPlaytimeAnalytics freeRoamPlaytimeAnalytics);  // seconds
    virtual void LogCheckpointRespawn(const std::string& levelId, std::int32_t respawnCount);
};

}  // namespace Korvanta
