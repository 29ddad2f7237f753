/*
 * Receives game events, settles what is common to all services and hands the same values to each
 * controller. A report first gets its level id, placement text or playtime bucket; level unlocks,
 * first starts and car unlocks must then pass the once-only check before the fan-out. Init has to
 * run before any report, since it creates the controllers and fetches the globals that tell free
 * roam from a numbered race.
 */
#include "korvanta/Analytics/AnalyticsManager.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "korvanta/Analytics/AppAnalyticsController.h"
#include "korvanta/Analytics/AttributionAnalyticsController.h"
#include "korvanta/Analytics/DesignEventAnalyticsController.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

namespace {

constexpr float OneMinute = 60;     // seconds
constexpr float ThreeMinutes = 180; // seconds
constexpr float FiveMinutes = 300;  // seconds

}  // namespace

void AnalyticsManager::Init() {
    _instance = this;
    _globalVariablesHolder = GlobalVariablesHolderSO::Instance();
    // A missing record is logged but does not stop the set-up; FirstTime then answers true each
    // time.
    if (!analyticsVariables) {
        Engine::Log::Error("AnalyticsManager: no analytics record linked; once-only reports are sent every time");
    }
    _analyticsControllers = {std::make_unique<DesignEventAnalyticsController>(), std::make_unique<AppAnalyticsController>(),
                             std::make_unique<AttributionAnalyticsController>()};
    for (auto& controller : _analyticsControllers) controller->Init();
}

template <class Report>
void AnalyticsManager::ForEachController(const Report& report) {
    // The slots are null until Init, so an earlier report reaches no one, while FirstTime may
    // already have recorded its key.
    for (auto& controller : _analyticsControllers)
        if (controller) report(*controller);
}

bool AnalyticsManager::IsFreeRoam() const {
    GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    // Without a globals holder the answer is false, so reports count as level play.
    return globals && globals->SelectedRaceCategory() == RaceCategory::FreeRoam;
}

// Race index 7 gives "7"; in free roam the index is ignored.
std::string AnalyticsManager::LevelId(int id) const { return IsFreeRoam() ? "free_roam" : std::to_string(id); }

// Checks and records in one go, so ask once per event: a second call with the same key answers
// false when a record is linked.
bool AnalyticsManager::FirstTime(const std::string& key) {
    AnalyticsVariablesSO* record = analyticsVariables.Get();
    if (!record) return true;
    if (record->IsEventSent(key)) return false;
    record->AddEvent(key);
    return true;
}

void AnalyticsManager::LogLevel(int id, LevelAnalytics levelAnalytics) {
    const std::string levelId = LevelId(id);
    const bool onceOnly = levelAnalytics == LevelAnalytics::level_unlock || levelAnalytics == LevelAnalytics::first_start;
    // The order of the && matters: FirstTime records the key it is given, so it must not run for
    // states that may be reported repeatedly. One key decides for all controllers together.
    if (onceOnly && !FirstTime(DesignEventAnalyticsController::LevelEventId(levelId, levelAnalytics))) return;
    ForEachController([&](AnalyticsControllerBase& c) { c.LogLevel(levelId, levelAnalytics); });
}

void AnalyticsManager::LogLevelFirstStart(int id) {
    const std::string levelId = LevelId(id);
    // No once-only check happens here; each call is forwarded.
    ForEachController([&](AnalyticsControllerBase& c) { c.LogLevelFirstStart(levelId); });
}

void AnalyticsManager::LogCarSelect(const std::string& carId, int id) {
    const std::string levelId = LevelId(id);
    ForEachController([&](AnalyticsControllerBase& c) { c.LogCarSelect(carId, levelId); });
}

void AnalyticsManager::LogCarSelectRaceState(const std::string& carId, int id, RaceStateAnalytics raceStateAnalytics) {
    const std::string levelId = LevelId(id);
    ForEachController([&](AnalyticsControllerBase& c) { c.LogCarSelectRaceState(carId, levelId, raceStateAnalytics); });
}

void AnalyticsManager::LogAd(AdTypeAnalytics adTypeAnalytics, const std::string& placement, AdStateAnalytics adStateAnalytics) {
    const AdSourceAnalytics source = IsFreeRoam() ? AdSourceAnalytics::free_roam : AdSourceAnalytics::level;
    ForEachController([&](AnalyticsControllerBase& c) {
        c.LogAd(adTypeAnalytics, placement, adStateAnalytics, source);
        // Each ad event goes out twice per controller, under its own source and under `all`. A
        // click in free roam is sent as free_roam and as all, so adding the sources up together
        // with `all` would count it double.
        c.LogAd(adTypeAnalytics, placement, adStateAnalytics, AdSourceAnalytics::all);
    });
}

void AnalyticsManager::LogInterstitialAd(AdTypeAnalytics adTypeAnalytics, AdInterstitialPlacementAnalytics adPlacementAnalytics,
                                         AdStateAnalytics adStateAnalytics) {
    LogAd(adTypeAnalytics, ToString(adPlacementAnalytics), adStateAnalytics);
}

void AnalyticsManager::LogRewardedAd(AdTypeAnalytics adTypeAnalytics, AdRewardedPlacementAnalytics adPlacementAnalytics,
                                     AdStateAnalytics adStateAnalytics) {
    LogAd(adTypeAnalytics, ToString(adPlacementAnalytics), adStateAnalytics);
}

void AnalyticsManager::LogCarUnlock(const std::string& carId, std::int32_t adCount, CarUnlockAnalytics carUnlockAnalytics) {
    // Asked before the fan-out, so a repeated unlock is dropped for each controller alike.
    if (!FirstTime(DesignEventAnalyticsController::CarUnlockEventId(carId, adCount, carUnlockAnalytics))) return;
    ForEachController([&](AnalyticsControllerBase& c) { c.LogCarUnlock(carId, adCount, carUnlockAnalytics); });
}

FreeRoamPlaytimeAnalytics AnalyticsManager::PlaytimeBucket(float playtime) {
    // NaN fails every `<` comparison and would otherwise land in the longest bucket. Lower bounds
    // are inclusive: 59.9 s falls in 0_1, 60 s in 1_3, 180 s in 3_5 and 300 s in 5_. Negative
    // times join the first bucket.
    if (std::isnan(playtime) || playtime < OneMinute) return FreeRoamPlaytimeAnalytics::free_roam_0_1;
    if (playtime < ThreeMinutes) return FreeRoamPlaytimeAnalytics::free_roam_1_3;
    if (playtime < FiveMinutes) return FreeRoamPlaytimeAnalytics::free_roam_3_5;
    return FreeRoamPlaytimeAnalytics::free_roam_5_;
}

void AnalyticsManager::LogFreeRoam(float playtime) {
    const FreeRoamPlaytimeAnalytics bucket = PlaytimeBucket(playtime);
    // Passes the raw seconds along with the bucket, so each service can use either.
    ForEachController([&](AnalyticsControllerBase& c) { c.LogFreeRoam(playtime, bucket); });
}

void AnalyticsManager::LogCheckpointRespawn(int id, std::int32_t respawnCount) {
    // Bypasses LevelId, so the plain number is sent whatever race category is selected.
    const std::string levelId = std::to_string(id);
    ForEachController([&](AnalyticsControllerBase& c) { c.LogCheckpointRespawn(levelId, respawnCount); });
}

}  // namespace Korvanta
