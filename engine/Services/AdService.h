#pragma once

#include <functional>
#include <string>

namespace Engine {

struct AdServiceConfig {
    std::string applicationId;
    std::string interstitialZoneId;
    std::string rewardedVideoZoneId;
    std::string bannerZoneId;
    std::string consent;  // "1:" granted, "0" not
};

enum class BannerPosition { Top, Bottom };

// The service's callbacks, one set per run. Unset members are skipped.
struct AdServiceListener {
    using Ready = std::function<void(const std::string& networkName, double ecpm)>;
    using Failed = std::function<void(const std::string& errorMessage)>;
    using Clicked = std::function<void(const std::string& networkName)>;
    using Impression = std::function<void(const std::string& adData)>;
    using Plain = std::function<void()>;
    using StatusChanged = std::function<void(const std::string& status)>;

    Ready bannerReady;
    Failed bannerFail;
    Clicked bannerClick;
    Impression bannerImpression;

    Ready interstitialReady;
    Failed interstitialFail;
    Plain interstitialFailToShow;
    Plain interstitialShow;
    Impression interstitialImpression;
    Clicked interstitialClick;
    Plain interstitialDismiss;
    StatusChanged interstitialStatusChange;

    Ready rewardedVideoReady;
    Failed rewardedVideoFail;
    Plain rewardedVideoFailToShow;
    Plain rewardedVideoShow;
    Impression rewardedVideoImpression;
    Clicked rewardedVideoClick;
    Plain rewardedVideoDismiss;
    Plain rewardedVideoComplete;
    StatusChanged rewardedVideoStatusChange;
};

// Local stand-in of the ad-mediation service in test mode. Settings ("ads" in ServiceConfig):
//   "initialize"        "ok" | "error" | "never"   answer to Start (default "ok")
//   "initializeFrames"  frames until Start answers (default 1)
//   "bannerLoad", "interstitialLoad", "rewardedVideoLoad"
//                       "ok" | "fail" | "never"    how a load of that format ends (default "ok")
//   "loadSeconds"       unscaled seconds a load takes (default 0.5)
//   "failText"          message of a failed load
//   "show"              "ok" | "failToShow"        how showing a ready ad ends (default "ok")
//   "showSeconds"       unscaled seconds an ad stays on screen before it is dismissed (default 1)
//   "rewardedCompletes" a shown rewarded video is watched to the end before its dismiss (default true)
//   "ecpm", "network"   what ready callbacks report
// Every callback comes on a worker thread of the service's own, in a later frame than its cause;
// every operation and callback is written to the ServiceRecord (ids only by their length).
class AdService {
public:
    using InitializedCallback = std::function<void(bool isInitialized, const std::string& errorMessage)>;

    static void Start(const AdServiceConfig& config, InitializedCallback onInitialized);
    static void SetListener(AdServiceListener listener);
    static bool IsInitialized();
    static void SetConsent(bool granted);
    static bool Consent();

    static void LoadBanner(BannerPosition position, bool autoShow);
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerShown();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(const std::string& placementTag);

    static void LoadRewardedVideo();
    static bool IsRewardedVideoReady();
    static void ShowRewardedVideo(const std::string& placementTag);

    // Forgets the run: listener, readiness, consent; drops replies on their way (engine reset).
    static void Reset();
};

}  // namespace Engine
