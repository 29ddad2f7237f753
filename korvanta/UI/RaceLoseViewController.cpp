#include "korvanta/UI/RaceLoseViewController.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/ActiveRaceLookup.h"
#include "korvanta/UI/RaceViewExits.h"

namespace Korvanta {

void RaceLoseViewController::Init() { ViewController::Init(); }

void RaceLoseViewController::Show() {
    ViewController::Show();
    if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::extra_chance, AdStateAnalytics::seen);
    _raceIndex = ActiveRaceLookup::RaceIndex();
    SetAnimatedObjectsActive(true);
}

void RaceLoseViewController::Hide() {
    ViewController::Hide();
    SetAnimatedObjectsActive(false);
    EventManager::OnRewardedResult -= ResultHandler();
}

void RaceLoseViewController::UpdateInit(float deltaTime) { ViewController::UpdateInit(deltaTime); }

void RaceLoseViewController::SetAnimatedObjectsActive(bool active) {
    for (const auto& ref : animatedObjects)
        if (Engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

void RaceLoseViewController::OnHomeButtonClick() {
    RaceViewExits::LogLevel(_raceIndex, LevelAnalytics::home);
    RaceViewExits::SendEmptyState();
    RaceViewExits::LoadMainScene();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

void RaceLoseViewController::OnRetryButtonClick() {
    RaceViewExits::LogReplay(_raceIndex, LevelAnalytics::replay_fail);
    RaceViewExits::SendEmptyState();
    EventManager::RestartRace();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

void RaceLoseViewController::OnSkipButtonClick() {
    EventManager::OnRewardedResult -= ResultHandler();
    EventManager::OnRewardedResult += ResultHandler();
    EventManager::ShowRewarded(RewardedType::SkipLevel);
}

void RaceLoseViewController::OnRewardedResult(RewardedType rewardedType, bool isSuccess) {
    if (rewardedType != RewardedType::SkipLevel || !isSuccess) return;
    RaceViewExits::SkipLevel(_raceIndex);
}

}  // namespace Korvanta
