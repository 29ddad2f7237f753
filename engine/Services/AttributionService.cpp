/*
 * Records the start of attribution with the token's length and the environment, and keeps one
 * started flag until Reset.
 */
#include "engine/Services/AttributionService.h"

#include <atomic>

#include "engine/Runtime/EngineReset.h"
#include "engine/Services/ServiceRecord.h"

namespace Engine {

namespace {

std::atomic<bool> g_started{false};
const int g_resetHook = RegisterResetHook([] { AttributionService::Reset(); });

}  // namespace

void AttributionService::Start(const std::string& appToken, AttributionEnvironment environment) {
    ServiceRecord::Append("attribution", "Start",
                          {{"appToken", {{"length", appToken.size()}}},
                           {"environment", environment == AttributionEnvironment::Production ? "production" : "sandbox"}});
    // Set at once, with no scheduled answer, so IsStarted() is true as soon as Start returns. The
    // flag is atomic, so it can be read from other threads.
    g_started.store(true);
}

bool AttributionService::IsStarted() { return g_started.load(); }

void AttributionService::Reset() { g_started.store(false); }

}  // namespace Engine
