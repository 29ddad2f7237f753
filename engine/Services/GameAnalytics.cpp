/*
 * Writes design events and custom dimensions to the ServiceRecord and keeps a single initialized
 * flag, which Reset clears.
 */
#include "engine/Services/GameAnalytics.h"

#include <atomic>

#include "engine/Runtime/EngineReset.h"
#include "engine/Services/ServiceRecord.h"

namespace Engine {

namespace {

constexpr const char* Service = "gameAnalytics";
// Only reported through IsInitialized(): events and dimensions are recorded whether or not
// Initialize was called. It is atomic so that threads can read it without a lock.
std::atomic<bool> g_initialized{false};
const int g_resetHook = RegisterResetHook([] { GameAnalytics::Reset(); });

}  // namespace

void GameAnalytics::Initialize() {
    ServiceRecord::Append(Service, "Initialize");
    g_initialized.store(true);
}

bool GameAnalytics::IsInitialized() { return g_initialized.load(); }

void GameAnalytics::NewDesignEvent(const std::string& eventId) {
    ServiceRecord::Append(Service, "NewDesignEvent", {{"eventId", eventId}});
}

void GameAnalytics::SetCustomDimension01(const std::string& dimension) {
    ServiceRecord::Append(Service, "SetCustomDimension01", {{"dimension", dimension}});
}

void GameAnalytics::Reset() { g_initialized.store(false); }

}  // namespace Engine
