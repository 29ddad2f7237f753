/*
 * Sends two app-platform events for free-roam play: one named after the play-time bucket, then one
 * carrying the play time itself.
 */
#include "korvanta/Analytics/AppAnalyticsController.h"

#include "engine/Services/AppPlatformAnalytics.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

void AppAnalyticsController::LogFreeRoam(float playtime, FreeRoamPlaytimeAnalytics freeRoamPlaytimeAnalytics) {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    Common::BoolVariable* ready = globals ? globals->IsAppPlatformInited() : nullptr;
    // A missing holder or flag counts as not ready; such a report is dropped, not kept for later.
    if (!ready || !ready->Value()) return;
    Engine::AppPlatformAnalytics::LogEvent(ToString(freeRoamPlaytimeAnalytics));
    Engine::AppPlatformAnalytics::LogEvent("free_roam", "playtime", playtime);
}

}  // namespace Korvanta
