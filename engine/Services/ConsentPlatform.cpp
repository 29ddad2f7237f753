#include "engine/Services/ConsentPlatform.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/Time.h"
#include "engine/Services/MainThreadDispatcher.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"

namespace Engine {

namespace {

constexpr const char* Service = "consent";

enum class Reply { Ok, Error, Never };

struct ConsentState {
    std::mutex mutex;
    bool onMainThread = false;
    bool updated = false;  // an update has succeeded
    bool canRequestAds = false;
    // Bumped by Reset so that replies still counting down are dropped.
    unsigned long generation = 0;
    int pending = 0;
    std::vector<std::jthread> workers;
};

ConsentState& State() {
    static ConsentState state;
    return state;
}

const int g_resetHook = RegisterResetHook([] { ConsentPlatform::Reset(); });

Reply ReadReply(const std::string& key) {
    const std::string text = ServiceConfig::GetString(Service, key, "ok");
    if (text == "ok") return Reply::Ok;
    if (text == "error") return Reply::Error;
    if (text == "never") return Reply::Never;
    Log::Error("ConsentPlatform: consent." + key + " is \"" + text + "\", not \"ok\", \"error\" or \"never\"; answering ok");
    return Reply::Ok;
}

void RunGuarded(const std::function<void()>& deliver) {
    try {
        deliver();
    } catch (const std::exception& e) {
        Log::Error(std::string("ConsentPlatform: a consent callback threw: ") + e.what());
    } catch (...) {
        Log::Error("ConsentPlatform: a consent callback threw an unknown exception");
    }
}

// Waits on the main thread, one dispatcher pass per frame, until the frame it is due in.
struct Countdown {
    long dueFrame;
    unsigned long generation;
    std::function<void()> deliver;

    void operator()() const {
        auto& state = State();
        if (Time::FrameCount() < dueFrame) {
            {
                std::lock_guard lock(state.mutex);
                if (generation != state.generation) return;
            }
            MainThreadDispatcher::Enqueue(*this);
            return;
        }
        bool onMainThread;
        {
            std::lock_guard lock(state.mutex);
            if (generation != state.generation) return;
            --state.pending;
            onMainThread = state.onMainThread;
            if (!onMainThread) {
                state.workers.emplace_back([deliver = deliver] { RunGuarded(deliver); });
                return;
            }
        }
        RunGuarded(deliver);
    }
};

void Schedule(int delayFrames, std::function<void()> deliver) {
    auto& state = State();
    unsigned long generation;
    {
        std::lock_guard lock(state.mutex);
        ++state.pending;
        generation = state.generation;
    }
    MainThreadDispatcher::Enqueue(Countdown{Time::FrameCount() + std::max(1, delayFrames), generation, std::move(deliver)});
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
    if (reply == Reply::Never) return;
    const int delay = ServiceConfig::GetInt(Service, "delayFrames", 1);
    std::optional<std::string> error;
    if (reply == Reply::Error) {
        error = ServiceConfig::GetString(Service, "errorText", "consent information could not be updated");
    }
    Schedule(delay, [callback = std::move(callback), error] {
        if (!error) {
            const bool canRequestAds = ServiceConfig::GetBool(Service, "canRequestAds", true);
            auto& state = State();
            std::lock_guard lock(state.mutex);
            state.updated = true;
            state.canRequestAds = canRequestAds;
        }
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
    Schedule(delay, [callback = std::move(callback), error] {
        if (callback) callback(error);
    });
}

bool ConsentPlatform::CanRequestAds() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.updated && state.canRequestAds;
}

int ConsentPlatform::PendingReplies() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.pending;
}

void ConsentPlatform::Reset() {
    auto& state = State();
    std::vector<std::jthread> workers;
    {
        std::lock_guard lock(state.mutex);
        ++state.generation;
        state.pending = 0;
        state.updated = false;
        state.canRequestAds = false;
        state.onMainThread = false;
        workers.swap(state.workers);
    }
    // Joined outside the lock: a callback running there may still ask CanRequestAds().
    workers.clear();
}

}  // namespace Engine
