/*
 * Carries its parts through the view's own life cycle: Init, Show and Hide go on to the blur, the
 * extra chance and the skip button, while UpdateInit goes to the extra chance alone. Show stores
 * the race index that the home, retry and skip handlers use. A skip is split between the click,
 * which subscribes and asks for a video, and OnRewardedResult, which acts on the answer.
 */
#include "korvanta/UI/RaceLoseViewController.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/ActiveRaceLookup.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/Buttons/ExtraChanceButton.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/RaceViewExits.h"

namespace Korvanta {

void RaceLoseViewController::Init() {
    ViewController::Init();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Init();
    if (ExtraChanceButton* extraChance = extraChanceButton.Get()) extraChance->Init();
    if (RewardedButton* skip = skipLevelButton.Get()) skip->Init();
}

void RaceLoseViewController::Show() {
    ViewController::Show();
    if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::extra_chance, AdStateAnalytics::seen);
    _raceIndex = ActiveRaceLookup::RaceIndex();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Show();
    if (ExtraChanceButton* extraChance = extraChanceButton.Get()) extraChance->Show();
    if (RewardedButton* skip = skipLevelButton.Get()) skip->Show();
    SetAnimatedObjectsActive(true);
}

void RaceLoseViewController::Hide() {
    ViewController::Hide();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Hide();
    if (ExtraChanceButton* extraChance = extraChanceButton.Get()) extraChance->Hide();
    if (RewardedButton* skip = skipLevelButton.Get()) skip->Hide();
    SetAnimatedObjectsActive(false);
    // Only a click on skip adds this handler, so often there is none to remove; when there is, a
    // late result can no longer skip the race.
    EventManager::OnRewardedResult -= ResultHandler();
}

void RaceLoseViewController::UpdateInit(float deltaTime) {
    ViewController::UpdateInit(deltaTime);
    // The extra chance gets its frame time from this view through this call.
    if (ExtraChanceButton* extraChance = extraChanceButton.Get()) extraChance->UpdateInit(deltaTime);
}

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

// Takes the same steps as the pause view's retry, but logs a failed attempt and asks for the
// level-end interstitial instead of the pause one.
void RaceLoseViewController::OnRetryButtonClick() {
    RaceViewExits::LogReplay(_raceIndex, LevelAnalytics::replay_fail);
    RaceViewExits::SendEmptyState();
    EventManager::RestartRace();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

void RaceLoseViewController::OnSkipButtonClick() {
    // Repeated clicks leave one subscription, so a single success runs SkipLevel once.
    EventManager::OnRewardedResult -= ResultHandler();
    EventManager::OnRewardedResult += ResultHandler();
    EventManager::ShowRewarded(RewardedType::SkipLevel);
}

void RaceLoseViewController::OnRewardedResult(RewardedType rewardedType, bool isSuccess) {
    // Both tests must pass: a result of another type or an unsuccessful video leaves the race as
    // it is, and the player can click skip again.
    if (rewardedType != RewardedType::SkipLevel || !isSuccess) return;
    RaceViewExits::SkipLevel(_raceIndex);
}

}  // namespace Korvanta
