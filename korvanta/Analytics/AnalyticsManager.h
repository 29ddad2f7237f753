#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Analytics/AdInterstitialPlacementAnalytics.h"
#include "korvanta/Analytics/AdRewardedPlacementAnalytics.h"
#include "korvanta/Analytics/AnalyticsControllerBase.h"

namespace Korvanta {

class AnalyticsVariablesSO;
class GlobalVariablesHolderSO;

// The single entry through which the game reports its moments. It turns race indexes into level ids,
// lets once-only reports through once per device (their keys are kept in the analytics record) and
// forwards each report to the design-event, app and attribution controllers, in that order. The
// start-up initialises it first of all managers, because the save load reports once-only events
// through it.
class AnalyticsManager : public Engine::Component {
public:
    // Set by Init; a later Init takes over.
    static AnalyticsManager* Instance() { return _instance.Get(); }

    // editor
    Engine::Ref<AnalyticsVariablesSO> analyticsVariables;

    virtual void Init();

    // `id` is the race index (position in the merged race list).
    void LogLevel(int id, LevelAnalytics levelAnalytics);
    void LogLevelFirstStart(int id);
    void LogCarSelect(const std::string& carId, int id);
    void LogCarSelectRaceState(const std::string& carId, int id, RaceStateAnalytics raceStateAnalytics);
    void LogInterstitialAd(AdTypeAnalytics adTypeAnalytics, AdInterstitialPlacementAnalytics adPlacementAnalytics,
                           AdStateAnalytics adStateAnalytics);
    void LogRewardedAd(AdTypeAnalytics adTypeAnalytics, AdRewardedPlacementAnalytics adPlacementAnalytics,
                       AdStateAnalytics adStateAnalytics);
    void LogCarUnlock(const std::string& carId, std::int32_t adCount, CarUnlockAnalytics carUnlockAnalytics);
    void LogFreeRoam(float playtime);  // seconds of free-roam play
    void LogCheckpointRespawn(int id, std::int32_t respawnCount);

    bool IsFreeRoam() const;
    static FreeRoamPlaytimeAnalytics PlaytimeBucket(float playtime);  // seconds

private:
    std::string LevelId(int id) const;
    // False when the key was sent before; otherwise records it (saved at the end of the frame).
    bool FirstTime(const std::string& key);
    void LogAd(AdTypeAnalytics adTypeAnalytics, const std::string& placement, AdStateAnalytics adStateAnalytics);
    template <class Report>
    void ForEachController(const Report& report);

    static inline Engine::Ref<AnalyticsManager> _instance;

    // run time
    std::array<std::unique_ptr<AnalyticsControllerBase>, 3> _analyticsControllers;
    Engine::Ref<GlobalVariablesHolderSO> _globalVariablesHolder;
};

}  // namespace Korvanta
