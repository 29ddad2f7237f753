#pragma once

#include "korvanta/Analytics/AnalyticsControllerBase.h"

namespace Korvanta {

// Reports free-roam play time to the app platform's analytics, once the platform is ready.
class AppAnalyticsController : public AnalyticsControllerBase {
public:
    void Init() override {}
    void LogFreeRoam(float playtime, FreeRoamPlaytimeAnalytics freeRoamPlaytimeAnalytics) override;
};

}  // namespace Korvanta
