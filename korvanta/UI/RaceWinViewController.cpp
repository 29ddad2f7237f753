/*
 * Runs the win screen. Show records the race index, releases time, brings up the blur and the
 * animated objects, and may raise the unlock popup. The home and next-level handlers report with
 * the recorded index and then leave through RaceViewExits, so Show has to run first; before it the
 * index is -1.
 */
#include "korvanta/UI/RaceWinViewController.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/UI/ActiveRaceLookup.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/RaceViewExits.h"

namespace Korvanta {

void RaceWinViewController::Init() {
    ViewController::Init();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Init();
}

void RaceWinViewController::Show() {
    ViewController::Show();
    // Recorded at show, so the later button reports name this race even if the active race has
    // changed by then.
    _raceIndex = ActiveRaceLookup::RaceIndex();
    if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics())
        analytics->LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::skip_level, AdStateAnalytics::seen);
    if (TimeManager* time = TimeManager::Instance()) time->ReleaseTime();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Show();
    SetAnimatedObjectsActive(true);
    AllRacesHolderSO* races = AllRacesHolderSO::Instance();
    // Without a race database the result is -1, which the test below takes as no unlock. Index 0
    // raises no popup either: a result of 2 asks for the popup of category 2, while 0 and -1 ask
    // for nothing.
    const int unlocked = races ? races->IsNewRaceModeUnlocked() : -1;
    if (unlocked > 0) EventManager::ShowRaceModeUnlockPopup(unlocked);
}

void RaceWinViewController::Hide() {
    ViewController::Hide();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Hide();
    SetAnimatedObjectsActive(false);
}

void RaceWinViewController::SetAnimatedObjectsActive(bool active) {
    for (const auto& ref : animatedObjects)
        if (Engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

void RaceWinViewController::OnHomeButtonClick() {
    RaceViewExits::LogLevel(_raceIndex, LevelAnalytics::home);
    RaceViewExits::SendEmptyState();
    RaceViewExits::LoadMainScene();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

void RaceWinViewController::OnReplayButtonClick() {
    RaceViewExits::SendEmptyState();
    EventManager::RestartRace();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

void RaceWinViewController::OnNextLevelButtonClick() {
    RaceViewExits::LogLevel(_raceIndex, LevelAnalytics::next_level);
    // Sent before NextRace is raised, so the win view is told to close before anything reacts to
    // the request.
    RaceViewExits::SendEmptyState();
    EventManager::NextRace();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

void RaceWinViewController::SetEmptyState() { RaceViewExits::SendEmptyState(); }

}  // namespace Korvanta
