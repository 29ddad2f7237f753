/*
 * Drives banner, interstitial and rewarded ads from hub events and from the ad service's replies.
 * Init starts the service and subscribes to the hub; the first loads wait for OnSDKDidInitialize.
 * A failed load asks again until its request count reaches the limit, and a dismissed full-screen
 * ad resets its count and loads the next. The banner is hidden before a full-screen ad and returns
 * on dismissal. Replies pass through the main-thread queue, so the counters, timer and completion
 * flag need no lock.
 */
#include "korvanta/ThirdParty/AdsThirdPartyController.h"

#include <memory>

#include "engine/Core/Log.h"
#include "engine/Services/ConsentPlatform.h"
#include "engine/Services/MainThreadDispatcher.h"
#include "engine/Services/ServiceConfig.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

using Engine::AdService;

namespace {

constexpr const char* ConsentGranted = "1:";
constexpr const char* ConsentNotGranted = "0";

using Handler = void (*)(AdsThirdPartyController&);

// A service callback that only hands its handler to the main thread. The controller is held weakly:
// a reply that arrives after the controller is gone does nothing.
template <class... Args>
auto Queue(std::weak_ptr<AdsThirdPartyController> self, Handler handler) {
    // The service's arguments are dropped here, so nothing they refer to has to outlive the call.
    // The lock is taken when the queued task runs, not when the reply arrives, and the resulting
    // shared pointer keeps the controller alive until the handler returns.
    return [self, handler](const Args&...) {
        Engine::MainThreadDispatcher::Enqueue([self, handler] {
            if (auto controller = self.lock()) handler(*controller);
        });
    };
}

void Nothing(AdsThirdPartyController&) {}

AnalyticsManager* Analytics() {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) Engine::Log::Error("AdsThirdPartyController: no analytics manager; the ad report is lost");
    return analytics;
}

}  // namespace

AdsThirdPartyController::AdsThirdPartyController()
    : ApplicationIdAndroid(Engine::ServiceConfig::GetString("ads", "applicationId", "")),
      InterstitialIdAndroid(Engine::ServiceConfig::GetString("ads", "interstitialZoneId", "")),
      RewardedVideoIdAndroid(Engine::ServiceConfig::GetString("ads", "rewardedVideoZoneId", "")),
      BannerIdAndroid(Engine::ServiceConfig::GetString("ads", "bannerZoneId", "")) {}

AdsThirdPartyController::~AdsThirdPartyController() { OnDisableInit(); }

// Needs a shared pointer to own the controller already, since InitAds calls WeakSelf, so this work
// cannot move into the constructor.
void AdsThirdPartyController::Init() {
    _globalVariablesHolder = GlobalVariablesHolderSO::Instance();
    InitAds();
    EventManager::OnRemoteConfigFetch += Engine::Delegate<void(bool)>(this, &AdsThirdPartyController::OnRemoteConfigFetch);
    EventManager::OnShowInterstitial +=
        Engine::Delegate<void(InterstitialType)>(this, &AdsThirdPartyController::OnShowInterstitial);
    EventManager::OnShowRewarded += Engine::Delegate<void(RewardedType)>(this, &AdsThirdPartyController::OnShowRewarded);
    EventManager::OnIsInterstitialAvailable +=
        Engine::Delegate<bool()>(this, &AdsThirdPartyController::OnIsInterstitialAvailable);
    EventManager::OnIsRewardedAvailable += Engine::Delegate<bool()>(this, &AdsThirdPartyController::OnIsRewardedAvailable);
    _subscribed = true;
}

// Each removal builds its delegate from the same object and method as Init did, so the two lists
// must be kept in step.
void AdsThirdPartyController::OnDisableInit() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::OnRemoteConfigFetch -= Engine::Delegate<void(bool)>(this, &AdsThirdPartyController::OnRemoteConfigFetch);
    EventManager::OnShowInterstitial -=
        Engine::Delegate<void(InterstitialType)>(this, &AdsThirdPartyController::OnShowInterstitial);
    EventManager::OnShowRewarded -= Engine::Delegate<void(RewardedType)>(this, &AdsThirdPartyController::OnShowRewarded);
    EventManager::OnIsInterstitialAvailable -=
        Engine::Delegate<bool()>(this, &AdsThirdPartyController::OnIsInterstitialAvailable);
    EventManager::OnIsRewardedAvailable -= Engine::Delegate<bool()>(this, &AdsThirdPartyController::OnIsRewardedAvailable);
}

// Runs on past the limit; only OnShowInterstitial sets it back. It starts at 30 against a default
// limit of 30, so the first request passes without a wait.
void AdsThirdPartyController::UpdateInit(float deltaTime) { _intersitialTimer += deltaTime; }

void AdsThirdPartyController::InitAds() {
    _config.applicationId = ApplicationIdAndroid;
    _config.interstitialZoneId = InterstitialIdAndroid;
    _config.rewardedVideoZoneId = RewardedVideoIdAndroid;
    _config.bannerZoneId = BannerIdAndroid;
    _config.consent = Engine::ConsentPlatform::CanRequestAds() ? ConsentGranted : ConsentNotGranted;
    // Posted, not handled where the service answers: the handler starts loads and reads game state.
    std::weak_ptr<AdsThirdPartyController> self = WeakSelf(this);
    AdService::Start(_config, [self](bool isInitialized, const std::string& errorMessage) {
        // The error text is captured by copy, because the string behind the reference may be gone
        // by the time the queued task runs.
        Engine::MainThreadDispatcher::Enqueue([self, isInitialized, errorMessage] {
            if (auto controller = self.lock()) controller->OnSDKDidInitialize(isInitialized, errorMessage);
        });
    });
    RegisterAdCallbacks();
}

// The types given to Queue are the parameters of each service callback. The lambdas capture
// nothing, which lets them convert to the plain function pointer Handler. Events that need no work
// get Nothing.
void AdsThirdPartyController::RegisterAdCallbacks() {
    using C = AdsThirdPartyController;
    using S = std::string;
    std::weak_ptr<C> self = WeakSelf(this);
    Engine::AdServiceListener listener;
    listener.bannerReady = Queue<S, double>(self, [](C& c) { c.OnBannerReady(); });
    listener.bannerFail = Queue<S>(self, [](C& c) { c.OnBannerFail(); });
    listener.bannerClick = Queue<S>(self, Nothing);
    listener.bannerImpression = Queue<S>(self, Nothing);
    listener.interstitialReady = Queue<S, double>(self, Nothing);
    listener.interstitialFail = Queue<S>(self, [](C& c) { c.OnInterstitialFail(); });
    listener.interstitialFailToShow = Queue<>(self, [](C& c) { c.OnInterstitialFailToShow(); });
    listener.interstitialShow = Queue<>(self, Nothing);
    listener.interstitialImpression = Queue<S>(self, Nothing);
    listener.interstitialClick = Queue<S>(self, Nothing);
    listener.interstitialDismiss = Queue<>(self, [](C& c) { c.OnInterstitialDismiss(); });
    listener.interstitialStatusChange = Queue<S>(self, Nothing);
    listener.rewardedVideoReady = Queue<S, double>(self, [](C& c) { c.OnRewardedVideoReady(); });
    listener.rewardedVideoFail = Queue<S>(self, [](C& c) { c.OnRewardedVideoFail(); });
    listener.rewardedVideoFailToShow = Queue<>(self, [](C& c) { c.OnRewardedVideoFailToShow(); });
    listener.rewardedVideoShow = Queue<>(self, Nothing);
    listener.rewardedVideoImpression = Queue<S>(self, Nothing);
    listener.rewardedVideoClick = Queue<S>(self, Nothing);
    listener.rewardedVideoDismiss = Queue<>(self, [](C& c) { c.OnRewardedVideoDismiss(); });
    listener.rewardedVideoComplete = Queue<>(self, [](C& c) { c.OnRewardedVideoComplete(); });
    listener.rewardedVideoStatusChange = Queue<S>(self, Nothing);
    AdService::SetListener(std::move(listener));
}

void AdsThirdPartyController::OnSDKDidInitialize(bool isInitialized, const std::string& errorMessage) {
    // Consent is read again because the answer taken in InitAds may have changed while the service
    // was starting; it is sent even when the start failed.
    AdService::SetConsent(Engine::ConsentPlatform::CanRequestAds());
    if (!isInitialized) {
        Engine::Log::Warning("AdsThirdPartyController: the ad service did not start: " + errorMessage);
        return;
    }
    LoadBanner();
    LoadInterstitial();
    LoadRewardedVideo();
}

void AdsThirdPartyController::OnConsentChanged(bool canRequestAds) { AdService::SetConsent(canRequestAds); }

bool AdsThirdPartyController::IsFreeRoam() const {
    GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    return globals && globals->SelectedRaceCategory() == RaceCategory::FreeRoam;
}

// With the limit of 2, the first load makes the count 1, a failure asks again and makes it 2, and
// a second failure asks for nothing. OnBannerReady sets it back to 0.
void AdsThirdPartyController::LoadBanner() {
    if (!AdService::IsInitialized() || _bannerRequestCount >= AdRequestCountLimit) return;
    ++_bannerRequestCount;
    AdService::LoadBanner(Engine::BannerPosition::Bottom, true);
}

void AdsThirdPartyController::ShowBanner() { AdService::ShowBanner(); }
void AdsThirdPartyController::HideBanner() { AdService::HideBanner(); }

// Returning early costs no attempt. The count goes back to 0 in OnInterstitialDismiss, not when an
// ad becomes ready.
void AdsThirdPartyController::LoadInterstitial() {
    if (!AdService::IsInitialized() || AdService::IsInterstitialReady() || _interstitialRequestCount >= AdRequestCountLimit)
        return;
    ++_interstitialRequestCount;
    AdService::LoadInterstitial();
}

void AdsThirdPartyController::OnShowInterstitial(InterstitialType interstitialType) {
    if (_intersitialTimer < _intersitialTimerLimit) return;
    // The opportunity is spent even when no ad is ready: the next one comes a full limit later. A
    // direct call to ShowInterstitial skips this timer.
    _intersitialTimer = 0;
    ShowInterstitial(interstitialType);
}

// Only Pause and Stuck depend on isFreeRoam: Pause gives pause_free_roam when it is true and
// pause_level otherwise. A number outside the enum, such as 7, matches no case and gives
// undefined, and ShowInterstitial still shows the ad under that placement.
AdInterstitialPlacementAnalytics AdsThirdPartyController::InterstitialPlacement(InterstitialType interstitialType,
                                                                                bool isFreeRoam) {
    using P = AdInterstitialPlacementAnalytics;
    switch (interstitialType) {
        case InterstitialType::GarageBack: return P::garage_back;
        case InterstitialType::LevelEnd: return P::game_over;
        case InterstitialType::Pause: return isFreeRoam ? P::pause_free_roam : P::pause_level;
        case InterstitialType::OutOfBounds: return P::out_of_bounds;
        case InterstitialType::Stuck: return isFreeRoam ? P::stuck_free_roam : P::stuck_level;
        case InterstitialType::FreeRoam: return P::free_roam;
        case InterstitialType::BeforeLevel: return P::before_level;
    }
    Engine::Log::Error(std::to_string(static_cast<int>(interstitialType)) + " is undefined placement!");
    return P::undefined;
}

// Unlike the interstitial version, an unmatched type gives no value instead of undefined, and
// ShowRewardedVideo then stops before it shows anything.
std::optional<AdRewardedPlacementAnalytics> AdsThirdPartyController::RewardedPlacement(RewardedType rewardedType,
                                                                                       bool isFreeRoam) {
    using P = AdRewardedPlacementAnalytics;
    switch (rewardedType) {
        case RewardedType::SkipLevel: return P::skip_level;
        case RewardedType::Repair: return isFreeRoam ? P::repair_free_roam : P::repair_level;
        case RewardedType::VehicleUnlock: return P::car_unlock;
        case RewardedType::RespawnRefill: return P::reset;
        case RewardedType::ExtraChance: return P::extra_chance;
    }
    Engine::Log::Error(std::to_string(static_cast<int>(rewardedType)) + " is undefined placement!");
    return std::nullopt;
}

void AdsThirdPartyController::ShowInterstitial(InterstitialType interstitialType) {
    if (!AdService::IsInterstitialReady()) {
        LoadInterstitial();
        return;
    }
    const AdInterstitialPlacementAnalytics placement = InterstitialPlacement(interstitialType, IsFreeRoam());
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogInterstitialAd(AdTypeAnalytics::interstitial, placement, AdStateAnalytics::seen);
    HideBanner();
    AdService::ShowInterstitial(ToString(placement));
}

void AdsThirdPartyController::LoadRewardedVideo() {
    if (!AdService::IsInitialized() || AdService::IsRewardedVideoReady() ||
        _rewardedVideoRequestCount >= AdRequestCountLimit)
        return;
    ++_rewardedVideoRequestCount;
    AdService::LoadRewardedVideo();
}

void AdsThirdPartyController::OnShowRewarded(RewardedType rewardedType) { ShowRewardedVideo(rewardedType); }

void AdsThirdPartyController::ShowRewardedVideo(RewardedType rewardedType) {
    if (!AdService::IsRewardedVideoReady()) {
        // The requester gets no RewardedResult from this path; OnRewardedVideoReady raises
        // RewardedReady once a video has loaded.
        LoadRewardedVideo();
        return;
    }
    // Type and placement are kept until the video is dismissed, because the dismiss callback
    // carries no arguments. The placement is set to undefined first, so a type without one does
    // not leave the previous video's placement behind.
    _currentRewardedAdType = rewardedType;
    _currentRewardedPlacementType = AdRewardedPlacementAnalytics::undefined;
    const std::optional<AdRewardedPlacementAnalytics> placement = RewardedPlacement(rewardedType, IsFreeRoam());
    if (!placement) return;
    _currentRewardedPlacementType = *placement;
    // Cleared before the show, so that the completion of an earlier video cannot earn this reward.
    _isRewardedVideoCompleted = false;
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded, *placement, AdStateAnalytics::click);
    HideBanner();
    AdService::ShowRewardedVideo(ToString(*placement));
}

bool AdsThirdPartyController::OnIsInterstitialAvailable() { return AdService::IsInterstitialReady(); }
bool AdsThirdPartyController::OnIsRewardedAvailable() { return AdService::IsRewardedVideoReady(); }

// On false the current limit stays. On true the holder already has the fetched values, because
// RemoteConfigManager copies them before it raises the event. The running timer is not touched: at
// 30 s with a new limit of 45, the next interstitial waits 15 s more.
void AdsThirdPartyController::OnRemoteConfigFetch(bool value) {
    if (!value) return;
    GlobalVariablesHolderSO* globals = _globalVariablesHolder.Get();
    if (!globals) return;
    _intersitialTimerLimit = static_cast<float>(globals->GetRemoteValue<int>("interstitial_frequency"));
}

void AdsThirdPartyController::OnBannerReady() { _bannerRequestCount = 0; }
void AdsThirdPartyController::OnBannerFail() { LoadBanner(); }
void AdsThirdPartyController::OnInterstitialFail() { LoadInterstitial(); }
void AdsThirdPartyController::OnInterstitialFailToShow() { LoadInterstitial(); }

void AdsThirdPartyController::OnInterstitialDismiss() {
    ShowBanner();
    // Must come before the load: with the count at the limit of 2, LoadInterstitial would return
    // without asking.
    _interstitialRequestCount = 0;
    LoadInterstitial();
}

void AdsThirdPartyController::OnRewardedVideoReady() { EventManager::RewardedReady(); }

void AdsThirdPartyController::OnRewardedVideoFail() {
    _isRewardedVideoCompleted = false;
    LoadRewardedVideo();
}

void AdsThirdPartyController::OnRewardedVideoFailToShow() {
    _isRewardedVideoCompleted = false;
    LoadRewardedVideo();
}

// Reports the result for the type and placement stored by ShowRewardedVideo. The second argument
// of RewardedResult tells the requester whether the video was completed; without a completion
// callback it is false. The count is reset before the load, which would otherwise be refused at
// the limit.
void AdsThirdPartyController::OnRewardedVideoDismiss() {
    if (AnalyticsManager* analytics = Analytics())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded, _currentRewardedPlacementType, AdStateAnalytics::watched);
    EventManager::RewardedResult(_currentRewardedAdType, _isRewardedVideoCompleted);
    ShowBanner();
    _rewardedVideoRequestCount = 0;
    LoadRewardedVideo();
}

// Grants nothing by itself: the flag is read on dismissal, so the completion must be handled
// before the dismissal for the reward to count.
void AdsThirdPartyController::OnRewardedVideoComplete() { _isRewardedVideoCompleted = true; }

}  // namespace Korvanta
