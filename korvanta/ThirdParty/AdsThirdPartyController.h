#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Objects/Ref.h"
#include "engine/Services/AdService.h"
#include "korvanta/Analytics/AdInterstitialPlacementAnalytics.h"
#include "korvanta/Analytics/AdRewardedPlacementAnalytics.h"
#include "korvanta/ThirdParty/InterstitialType.h"
#include "korvanta/ThirdParty/RewardedType.h"
#include "korvanta/ThirdParty/ThirdPartyControllerBase.h"

namespace Korvanta {

class GlobalVariablesHolderSO;

// The ad controller: starts the ad-mediation service, keeps a banner at the bottom of the screen,
// shows interstitials at named placements when its timer allows, serves rewarded videos and reports
// their results through the hub, answers the hub's availability queries and reports ad analytics.
// The service calls back on its own threads; every callback only queues its handler on the
// main-thread dispatcher, so all of this runs on the main thread.
class AdsThirdPartyController : public ThirdPartyControllerBase {
public:
    static constexpr int AdRequestCountLimit = 2;               // loads in a row without a success
    static constexpr float DefaultIntersitialTimerLimit = 30;  // seconds

    AdsThirdPartyController();
    // The hub holds plain delegates to this controller: they go with it, whoever frees it.
    ~AdsThirdPartyController() override;

    void Init() override;
    void OnDisableInit() override;
    // Scaled frame time, from ThirdPartyManager every frame.
    void UpdateInit(float deltaTime);  // seconds

    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void LoadInterstitial();
    void ShowInterstitial(InterstitialType interstitialType);
    void LoadRewardedVideo();
    void ShowRewardedVideo(RewardedType rewardedType);
    // A consent answer given after start-up reaches the service at once.
    void OnConsentChanged(bool canRequestAds);

    // Hub handlers.
    void OnRemoteConfigFetch(bool value);
    void OnShowInterstitial(InterstitialType interstitialType);
    void OnShowRewarded(RewardedType rewardedType);
    bool OnIsInterstitialAvailable();
    bool OnIsRewardedAvailable();

    // The service's on-initialised answer, on the main thread.
    void OnSDKDidInitialize(bool isInitialized, const std::string& errorMessage);

    // Handlers of the service's callbacks, on the main thread.
    void OnBannerReady();
    void OnBannerFail();
    void OnInterstitialFail();
    void OnInterstitialFailToShow();
    void OnInterstitialDismiss();
    void OnRewardedVideoReady();
    void OnRewardedVideoFail();
    void OnRewardedVideoFailToShow();
    void OnRewardedVideoDismiss();
    void OnRewardedVideoComplete();

    static AdInterstitialPlacementAnalytics InterstitialPlacement(InterstitialType interstitialType, bool isFreeRoam);
    // None for a type without a placement.
    static std::optional<AdRewardedPlacementAnalytics> RewardedPlacement(RewardedType rewardedType, bool isFreeRoam);

    float IntersitialTimerLimit() const { return _intersitialTimerLimit; }  // seconds
    float IntersitialTimer() const { return _intersitialTimer; }            // seconds
    int BannerRequestCount() const { return _bannerRequestCount; }
    int InterstitialRequestCount() const { return _interstitialRequestCount; }
    int RewardedVideoRequestCount() const { return _rewardedVideoRequestCount; }

private:
    void InitAds();
    void RegisterAdCallbacks();
    bool IsFreeRoam() const;

    // build settings, read from content/data/services.json ("ads")
    std::string ApplicationIdAndroid;
    std::string InterstitialIdAndroid;
    std::string RewardedVideoIdAndroid;
    std::string BannerIdAndroid;

    // run time
    Engine::AdServiceConfig _config;
    std::int32_t _bannerRequestCount = 0;
    std::int32_t _interstitialRequestCount = 0;
    std::int32_t _rewardedVideoRequestCount = 0;
    float _intersitialTimer = DefaultIntersitialTimerLimit;       // seconds since the last opportunity
    float _intersitialTimerLimit = DefaultIntersitialTimerLimit;  // seconds
    bool _isRewardedVideoCompleted = false;
    RewardedType _currentRewardedAdType = RewardedType::SkipLevel;
    AdRewardedPlacementAnalytics _currentRewardedPlacementType = AdRewardedPlacementAnalytics::undefined;
    Engine::Ref<GlobalVariablesHolderSO> _globalVariablesHolder;
    bool _subscribed = false;
};

}  // namespace Korvanta
