/*
 * Gives the reports empty default bodies, so a concrete service overrides just those it sends and
 * the manager can call any report on any controller without asking whether it is supported. Init
 * has no default, so each concrete service must provide it.
 */
#include "korvanta/Analytics/AnalyticsControllerBase.h"

namespace Korvanta {

void AnalyticsControllerBase::LogLevel(const std::string&, LevelAnalytics) {}
void AnalyticsControllerBase::LogLevelFirstStart(const std::string&) {}
void AnalyticsControllerBase::LogCarSelect(const std::string&, const std::string&) {}
void AnalyticsControllerBase::LogAd(AdTypeAnalytics, const std::string&, AdStateAnalytics, AdSourceAnalytics) {}
void AnalyticsControllerBase::LogCarUnlock(const std::string&, std::int32_t, CarUnlockAnalytics) {}
void AnalyticsControllerBase::LogCarSelectRaceState(const std::string&, const std::string&, RaceStateAnalytics) {}
void AnalyticsControllerBase::LogFreeRoam(float, FreeRoamPlaytimeAnalytics) {}
void AnalyticsControllerBase::LogCheckpointRespawn(const std::string&, std::int32_t) {}

}  // namespace Korvanta
