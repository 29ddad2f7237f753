#pragma once

#include "korvanta/Analytics/AnalyticsControllerBase.h"

namespace Korvanta {

// Reports to the game-analytics service as design events with colon-separated ids, and the
// free-roam play-time bucket as custom dimension 01.
class DesignEventAnalyticsController : public AnalyticsControllerBase {
public:
    void Init() override;
    void LogLevel(const std::string& levelId, LevelAnalytics levelAnalytics) override;
    void LogLevelFirstStart(const std::string& levelId) override;
    void LogCarSelect(const std::string& carId, const std::string& levelId) override;
    void LogAd(AdTypeAnalytics adTypeAnalytics, const std::string& adPlacementAnalytics, AdStateAnalytics adStateAnalytics,
               AdSourceAnalytics adSourceAnalytics) override;
    void LogCarUnlock(const std::string& carId, std::int32_t adCount, CarUnlockAnalytics carUnlockAnalytics) override;
    void LogCarSelectRaceState(const std::string& carId, const std::string& levelId,
                               RaceStateAnalytics raceStateAnalytics) override;
    void LogFreeRoam(float playtime, FreeRoamPlaytimeAnalytics freeRoamPlaytimeAnalytics) override;
    void LogCheckpointRespawn(const std::string& levelId, std::int32_t respawnCount) override;

    // The ids, shared with the fan-out's once-only keys.
    static std::string LevelEventId(const std::string& levelId, LevelAnalytics levelAnalytics);
    static std::string CarUnlockEventId(const std::string& carId, std::int32_t adCount, CarUnlockAnalytics carUnlockAnalytics);
};

}  // namespace Korvanta
