/*
 * Turns a sign-in request into a record line and one delayed reply on the main thread, with the
 * reply's text and delay read from the settings when the request is made.
 */
#include "engine/Services/GamesSignIn.h"

#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Services/ServiceScheduler.h"

namespace Engine {

namespace {
constexpr const char* Service = "signIn";
}

void GamesSignIn::Activate() { ServiceRecord::Append(Service, "Activate"); }

void GamesSignIn::Authenticate(AuthenticateCallback callback) {
    ServiceRecord::Append(Service, "Authenticate");
    const std::string status = ServiceConfig::GetString(Service, "status", "Success");
    // Nothing is scheduled here, so the callback is dropped uncalled and no OnAuthenticate line is
    // recorded.
    if (status == "never") return;
    ServiceScheduler::Schedule(Service, {ServiceConfig::GetInt(Service, "frames", 1), 0.0},
                               ServiceScheduler::Thread::Main, {"OnAuthenticate", {{"status", status}}},
                               [status, callback = std::move(callback)] {
                                   if (callback) callback(status);
                               });
}

}  // namespace Engine
