/*
 * Simulates an ad service whose results come from settings: an operation is recorded, its outcome
 * is read from ServiceConfig, and the answer is scheduled as a later delivery that calls the
 * listener. A delivered load raises the ready flag of its format, and Show uses that flag up, so
 * each interstitial or rewarded video needs a load of its own. One mutex guards the shared state,
 * and handlers run only after it is released. Start has to be answered with success before loads
 * are answered at all.
 */
#include "engine/Services/AdService.h"

#include <mutex>

#include "engine/Runtime/EngineReset.h"
#include "engine/Services/ServiceConfig.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Services/ServiceScheduler.h"

using nlohmann::json;

namespace Engine {

namespace {

// One key for settings, records and scheduled deliveries. Reset cancels by this key, so deliveries
// must be scheduled under it too.
constexpr const char* Service = "ads";
using Thread = ServiceScheduler::Thread;

enum class Format { Banner, Interstitial, RewardedVideo };

// Everything the service remembers between calls. Callers and worker deliveries both touch it, so
// each access holds the mutex.
struct AdState {
    std::mutex mutex;
    AdServiceListener listener;
    bool initialized = false;
    // Only stored and reported through Consent(); loading and showing do not look at it.
    bool consent = false;
    // Stays set when the banner is hidden, so a hidden banner can be shown again without another
    // load.
    bool bannerLoaded = false;
    bool bannerShown = false;
    // Raised by a delivered load and cleared by the next Show, whether that show succeeds or not.
    bool interstitialReady = false;
    bool rewardedVideoReady = false;
};

// A function-local static is built on first use, so the state exists even if it is needed while
// other static objects are still being initialized.
AdState& State() {
    static AdState state;
    return state;
}

// Initializing this constant is what makes the registration call; the value itself is not read
// here.
const int g_resetHook = RegisterResetHook([] { AdService::Reset(); });

// Runs `f` on the state under its lock.
template <class F>
auto Locked(F f) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // The plain auto return type drops references, so callers get a copy made while the lock is
    // held. The mutex is not recursive: f must not call Locked again, nor a service method that
    // takes the lock.
    return f(state);
}

// A copy of one listener member, taken under the lock and called outside it: a handler may call
// back into the service.
template <class Member>
Member Listener(Member AdServiceListener::*member) {
    // Deliveries call this when they run, so a handler set after the load or show was requested
    // still receives the answer.
    return Locked([member](AdState& state) { return state.listener.*member; });
}

// Skips an unset handler; calling an empty std::function would throw std::bad_function_call.
template <class Callback, class... Args>
void Call(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

// The ids are account data: the record notes only whether each has its expected form.
json IdNote(const std::string& id) { return json{{"length", id.size()}}; }

void Deliver(ServiceScheduler::Delay delay, std::string operation, json arguments, std::function<void()> deliver) {
    ServiceScheduler::Schedule(Service, delay, Thread::Worker, {std::move(operation), std::move(arguments)},
                               std::move(deliver));
}

// Frames first, then seconds: {1, 0.5} by default. The setting is read at each request, so a
// change applies to the next load.
ServiceScheduler::Delay LoadDelay() { return {1, ServiceConfig::GetNumber(Service, "loadSeconds", 0.5)}; }
ServiceScheduler::Delay ShowDelay() { return {1, ServiceConfig::GetNumber(Service, "showSeconds", 1.0)}; }

// The name is also the stem of setting keys and delivered operation names: "banner" gives
// "bannerLoad", "bannerReady" and "bannerFail". Changing one here changes the setting that is
// read.
const char* FormatName(Format format) {
    switch (format) {
        case Format::Banner: return "banner";
        case Format::Interstitial: return "interstitial";
        case Format::RewardedVideo: return "rewardedVideo";
    }
    return "?";
}

const char* LoadOperation(Format format) {
    switch (format) {
        case Format::Banner: return "LoadBanner";
        case Format::Interstitial: return "LoadInterstitial";
        case Format::RewardedVideo: break;
    }
    return "LoadRewardedVideo";
}

// Returns a reference into the state, so the caller must hold the lock for as long as it uses the
// result.
bool& ReadyFlag(AdState& state, Format format) {
    switch (format) {
        case Format::Banner: return state.bannerLoaded;
        case Format::Interstitial: return state.interstitialReady;
        case Format::RewardedVideo: break;
    }
    return state.rewardedVideoReady;
}

// Needs both flags: if a later Start is answered with an error, an ad loaded before it no longer
// counts as ready.
bool IsReady(Format format) {
    return Locked([format](AdState& state) { return state.initialized && ReadyFlag(state, format); });
}

// Pointers to listener members rather than copied handlers, so that a delivery can look up the
// current handler when it runs.
struct FormatCallbacks {
    AdServiceListener::Ready AdServiceListener::*ready;
    AdServiceListener::Failed AdServiceListener::*fail;
};

FormatCallbacks CallbacksOf(Format format) {
    switch (format) {
        case Format::Banner: return {&AdServiceListener::bannerReady, &AdServiceListener::bannerFail};
        case Format::Interstitial: return {&AdServiceListener::interstitialReady, &AdServiceListener::interstitialFail};
        case Format::RewardedVideo: break;
    }
    return {&AdServiceListener::rewardedVideoReady, &AdServiceListener::rewardedVideoFail};
}

// A load ends, after the configured time, as the format's fill setting says. The banner shows itself
// when it was loaded with automatic showing.
void Load(Format format, json arguments, bool autoShow) {
    const std::string name = FormatName(format);
    // Recorded before the initialized check, so a load that gets no answer still leaves an entry.
    ServiceRecord::Append(Service, LoadOperation(format), arguments);
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // A load before successful initialization ends here, with neither a ready nor a fail
        // callback.
        if (!state.initialized) return;
    }
    // The key is built from the format name, for example "interstitial" + "Load" reads
    // "interstitialLoad".
    const std::string answer = ServiceConfig::GetChoice(Service, name + "Load", {"ok", "fail", "never"}, "ok");
    if (answer == "never") return;
    const FormatCallbacks callbacks = CallbacksOf(format);
    if (answer == "fail") {
        const std::string text = ServiceConfig::GetString(Service, "failText", "no fill");
        Deliver(LoadDelay(), name + "Fail", {{"errorMessage", text}}, [callbacks, text] { Call(Listener(callbacks.fail), text); });
        return;
    }
    const std::string network = ServiceConfig::GetString(Service, "network", "test");
    const double ecpm = ServiceConfig::GetNumber(Service, "ecpm", 1.0);
    Deliver(LoadDelay(), name + "Ready", {{"networkName", network}, {"ecpm", ecpm}}, [format, callbacks, network, ecpm, autoShow] {
        {
            // The flag is raised before the ready handler runs, so the handler can show the ad at
            // once. The block must close before Listener() below, which takes the same mutex and
            // would otherwise deadlock.
            auto& state = State();
            std::lock_guard lock(state.mutex);
            ReadyFlag(state, format) = true;
            if (format == Format::Banner && autoShow) state.bannerShown = true;
        }
        Call(Listener(callbacks.ready), network, ecpm);
        // An automatically shown banner reports its impression right after ready, with an empty
        // JSON object as ad data.
        if (format == Format::Banner && autoShow) Call(Listener(&AdServiceListener::bannerImpression), std::string("{}"));
    });
}

// The handlers one show may need, chosen once by format so that the rest of Show is the same for
// both. Completion is left out because only rewarded videos have it.
struct ShowCallbacks {
    AdServiceListener::Plain AdServiceListener::*failToShow;
    AdServiceListener::Plain AdServiceListener::*show;
    AdServiceListener::Impression AdServiceListener::*impression;
    AdServiceListener::Plain AdServiceListener::*dismiss;
};

// A shown ad: show and impression in the next frame, its dismiss (a rewarded video completed first
// when so configured) once it has been on screen for the configured time.
void Show(Format format, const std::string& placementTag) {
    const std::string name = FormatName(format);
    const bool rewarded = format == Format::RewardedVideo;
    ServiceRecord::Append(Service, rewarded ? "ShowRewardedVideo" : "ShowInterstitial", {{"placement", placementTag}});
    const ShowCallbacks callbacks =
        rewarded ? ShowCallbacks{&AdServiceListener::rewardedVideoFailToShow, &AdServiceListener::rewardedVideoShow,
                                 &AdServiceListener::rewardedVideoImpression, &AdServiceListener::rewardedVideoDismiss}
                 : ShowCallbacks{&AdServiceListener::interstitialFailToShow, &AdServiceListener::interstitialShow,
                                 &AdServiceListener::interstitialImpression, &AdServiceListener::interstitialDismiss};
    bool wasReady;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Test and clear happen under one lock, so two shows at the same time cannot both use a
        // single load. The flag is cleared even if the "show" setting then makes this show fail,
        // and a new load is needed afterwards.
        wasReady = state.initialized && ReadyFlag(state, format);
        ReadyFlag(state, format) = false;
    }
    const bool fails = ServiceConfig::GetChoice(Service, "show", {"ok", "failToShow"}, "ok") == "failToShow";
    // An ad that was not ready and a configured failure end alike: one fail-to-show callback in
    // the next frame, and no show, impression or dismiss.
    if (!wasReady || fails) {
        Deliver({1, 0.0}, name + "FailToShow", json::object(), [callbacks] { Call(Listener(callbacks.failToShow)); });
        return;
    }
    Deliver({1, 0.0}, name + "Show", {{"placement", placementTag}}, [callbacks, placementTag] {
        Call(Listener(callbacks.show));
        Call(Listener(callbacks.impression), json{{"placement", placementTag}}.dump());
    });
    const bool completes = rewarded && ServiceConfig::GetBool(Service, "rewardedCompletes", true);
    if (completes) {
        Deliver(ShowDelay(), "rewardedVideoComplete", json::object(),
                [] { Call(Listener(&AdServiceListener::rewardedVideoComplete)); });
    }
    // A frame after the completion, as a player closes the ad after its reward screen.
    ServiceScheduler::Delay dismissDelay = ShowDelay();
    // With showSeconds 1.0 the completion gets {1, 1.0} and the dismiss {2, 1.0}, so the reward
    // handler is due before the dismiss handler. Without a completion the dismiss keeps {1, 1.0}.
    if (completes) dismissDelay.frames += 1;
    Deliver(dismissDelay, name + "Dismiss", json::object(), [callbacks] { Call(Listener(callbacks.dismiss)); });
}

}  // namespace

void AdService::Start(const AdServiceConfig& config, InitializedCallback onInitialized) {
    ServiceRecord::Append(Service, "Start",
                          {{"applicationId", IdNote(config.applicationId)},
                           {"interstitialZoneId", IdNote(config.interstitialZoneId)},
                           {"rewardedVideoZoneId", IdNote(config.rewardedVideoZoneId)},
                           {"bannerZoneId", IdNote(config.bannerZoneId)},
                           {"consent", config.consent}});
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Only the exact text "1:" grants consent; "0" or an empty string does not. It takes
        // effect at once, even when Start is never answered.
        state.consent = config.consent == "1:";
    }
    const std::string answer = ServiceConfig::GetChoice(Service, "initialize", {"ok", "error", "never"}, "ok");
    if (answer == "never") return;
    const bool ok = answer == "ok";
    const std::string error = ok ? "" : ServiceConfig::GetString(Service, "initializeErrorText", "initialisation failed");
    Deliver({ServiceConfig::GetInt(Service, "initializeFrames", 1), 0.0}, "OnInitialized",
            {{"isInitialized", ok}, {"errorMessage", error}}, [ok, error, onInitialized = std::move(onInitialized)] {
                {
                    auto& state = State();
                    std::lock_guard lock(state.mutex);
                    // Set before the callback, so that onInitialized can start loading straight
                    // away. An "error" answer also clears the flag left by an earlier successful
                    // Start.
                    state.initialized = ok;
                }
                Call(onInitialized, ok, error);
            });
}

void AdService::SetListener(AdServiceListener listener) {
    // Replaces the whole set: a member left unset in the new listener is silent from now on, even
    // if the old one had it.
    Locked([&listener](AdState& state) { state.listener = std::move(listener); });
}

bool AdService::IsInitialized() {
    return Locked([](AdState& state) { return state.initialized; });
}

void AdService::SetConsent(bool granted) {
    ServiceRecord::Append(Service, "SetConsent", {{"granted", granted}});
    Locked([granted](AdState& state) { state.consent = granted; });
}

bool AdService::Consent() {
    return Locked([](AdState& state) { return state.consent; });
}

void AdService::LoadBanner(BannerPosition position, bool autoShow) {
    Load(Format::Banner, {{"position", position == BannerPosition::Bottom ? "bottom" : "top"}, {"autoShow", autoShow}},
         autoShow);
}

void AdService::ShowBanner() {
    ServiceRecord::Append(Service, "ShowBanner");
    // Without a loaded banner this leaves it hidden, and the request is not remembered: a load
    // that finishes later shows the banner only if it was made with autoShow.
    Locked([](AdState& state) { state.bannerShown = state.bannerLoaded; });
}

void AdService::HideBanner() {
    ServiceRecord::Append(Service, "HideBanner");
    Locked([](AdState& state) { state.bannerShown = false; });
}

bool AdService::IsBannerShown() {
    return Locked([](AdState& state) { return state.bannerShown; });
}

void AdService::LoadInterstitial() { Load(Format::Interstitial, json::object(), false); }
bool AdService::IsInterstitialReady() { return IsReady(Format::Interstitial); }
void AdService::ShowInterstitial(const std::string& placementTag) { Show(Format::Interstitial, placementTag); }

void AdService::LoadRewardedVideo() { Load(Format::RewardedVideo, json::object(), false); }
bool AdService::IsRewardedVideoReady() { return IsReady(Format::RewardedVideo); }
void AdService::ShowRewardedVideo(const std::string& placementTag) { Show(Format::RewardedVideo, placementTag); }

void AdService::Reset() {
    // The order matters: drop waiting deliveries, wait for running ones, then clear. Clearing
    // first would let a running load raise its ready flag again afterwards. The wait happens
    // without the lock because those deliveries need it to finish.
    ServiceScheduler::Cancel(Service);
    ServiceScheduler::JoinWorkers();
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listener = {};
    state.initialized = state.consent = false;
    state.bannerLoaded = state.bannerShown = false;
    state.interstitialReady = state.rewardedVideoReady = false;
}

}  // namespace Engine
