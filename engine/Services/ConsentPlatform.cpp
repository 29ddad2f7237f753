/*
 * Answers consent requests as the settings say, after a delay in frames, on the main thread or a
 * worker thread. Only a successful update changes what CanRequestAds reports; the form just calls
 * back. The state sits behind one mutex, which is released before a callback runs, so callbacks
 * may query the platform.
 */
#include "engine/Services/ConsentPlatform.h"

#include <mutex>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Services/ServiceScheduler.h"

namespace Engine {

namespace {

constexpr const char* Service = "consent";

enum class Reply { Ok, Error, Never };

struct ConsentState {
    std::mutex mutex;
    // Read when a request is made, so switching it does not move replies that are already
    // scheduled.
    bool onMainThread = false;
    bool updated = false;  // an update has succeeded
    bool canRequestAds = false;
};

ConsentState& State() {
    static ConsentState state;
    return state;
}

const int g_resetHook = RegisterResetHook([] { ConsentPlatform::Reset(); });

// Maps a setting to a reply; "ok" is the default and also the fallback for other text.
Reply ReadReply(const std::string& key) {
    const std::string text = ServiceConfig::GetChoice(Service, key, {"ok", "error", "never"}, "ok");
    if (text == "error") return Reply::Error;
    if (text == "never") return Reply::Never;
    return Reply::Ok;
}

void Schedule(int delayFrames, std::function<void()> deliver) {
    // DeliverOnMainThread() takes the state mutex itself, so Schedule must not be called with it
    // held.
    const auto thread = ConsentPlatform::DeliverOnMainThread() ? ServiceScheduler::Thread::Main : ServiceScheduler::Thread::Worker;
    ServiceScheduler::Schedule(Service, {delayFrames, 0.0}, thread, {}, std::move(deliver));
}

}  // namespace

void ConsentPlatform::SetDeliverOnMainThread(bool onMainThread) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.onMainThread = onMainThread;
}

bool ConsentPlatform::DeliverOnMainThread() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.onMainThread;
}

void ConsentPlatform::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, UpdateCallback callback) {
    ServiceRecord::Append(Service, "RequestConsentInfoUpdate",
                          {{"tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent}});
    const Reply reply = ReadReply("answer");
    // No reply is scheduled, so the callback never runs and PendingReplies() does not grow.
    if (reply == Reply::Never) return;
    const int delay = ServiceConfig::GetInt(Service, "delayFrames", 1);
    std::optional<std::string> error;
    if (reply == Reply::Error) {
        error = ServiceConfig::GetString(Service, "errorText", "consent information could not be updated");
    }
    Schedule(delay, [callback = std::move(callback), error] {
        if (!error) {
            // Read when the reply is delivered, not when it was requested, so a setting changed in
            // between still counts. A failed update skips this block and keeps the result of an
            // earlier success.
            const bool canRequestAds = ServiceConfig::GetBool(Service, "canRequestAds", true);
            auto& state = State();
            std::lock_guard lock(state.mutex);
            state.updated = true;
            state.canRequestAds = canRequestAds;
        }
        // Runs after the state is stored and the lock released, so the callback can call
        // CanRequestAds() and get the new answer.
        if (callback) callback(error);
    });
}

void ConsentPlatform::LoadAndShowConsentFormIfRequired(FormCallback callback) {
    ServiceRecord::Append(Service, "LoadAndShowConsentFormIfRequired");
    const Reply reply = ReadReply("formAnswer");
    if (reply == Reply::Never) return;
    const int delay = ServiceConfig::GetInt(Service, "formDelayFrames", 1);
    std::optional<std::string> error;
    if (reply == Reply::Error) error = ServiceConfig::GetString(Service, "formErrorText", "consent form could not be shown");
    // Showing the form leaves the consent state alone: without a successful update,
    // CanRequestAds() stays false even after the form succeeds.
    Schedule(delay, [callback = std::move(callback), error] {
        if (callback) callback(error);
    });
}

bool ConsentPlatform::CanRequestAds() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.updated && state.canRequestAds;
}

int ConsentPlatform::PendingReplies() { return ServiceScheduler::Pending(Service); }

void ConsentPlatform::Reset() {
    ServiceScheduler::Cancel(Service);
    // Waits outside the lock: a callback running there may still ask CanRequestAds().
    ServiceScheduler::JoinWorkers();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Cleared only after the wait above; otherwise an update still being delivered could set it
    // again after the reset.
    state.updated = false;
    state.canRequestAds = false;
    state.onMainThread = false;
}

}  // namespace Engine
