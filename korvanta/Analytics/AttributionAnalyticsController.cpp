/*
 * Reads the attribution app token from the service settings and starts the attribution service, in
 * its production environment, only when the token has the expected shape.
 */
#include "korvanta/Analytics/AttributionAnalyticsController.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Services/AttributionService.h"
#include "engine/Services/ServiceConfig.h"

namespace Korvanta {

namespace {

constexpr std::size_t TokenLength = 12;

bool IsTokenShaped(const std::string& token) {
    // The length is tested first, so a 13-character token fails before its characters are looked
    // at. The explicit ranges keep the result independent of the locale; one capital letter is
    // enough to fail.
    return token.size() == TokenLength &&
           std::all_of(token.begin(), token.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

}  // namespace

void AttributionAnalyticsController::Init() {
    const std::string token = Engine::ServiceConfig::GetString("attribution", "appToken", "");
    // The token itself is account data and stays out of the log.
    if (!IsTokenShaped(token)) {
        Engine::Log::Error("AttributionAnalyticsController: the attribution app token is not 12 lower-case letters and "
                           "digits; attribution is not started");
        return;
    }
    Engine::AttributionService::Start(token, Engine::AttributionEnvironment::Production);
}

}  // namespace Korvanta
