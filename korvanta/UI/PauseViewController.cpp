/*
 * Freezes the race while the pause view shows and undoes that when it hides. Show pauses time,
 * silences the vehicle and the base track, and stores the race index and free-roam state that the
 * button handlers use later; Hide gives sound and time back. Skipping takes two steps: the click
 * subscribes and asks for a video, and the result comes back through EventManager to
 * OnRewardedResult.
 */
#include "korvanta/UI/PauseViewController.h"

#include "engine/Animation/TweenAnimation.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/InRace/FreeRoamPlaytime.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/ActiveRaceLookup.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/GraphicSlider.h"
#include "korvanta/UI/SoundOnOffSlider.h"
#include "korvanta/UI/RaceViewExits.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"

namespace Korvanta {

void PauseViewController::Init() {
    ViewController::Init();
    if (SoundOnOffSlider* sound = soundOnOffSlider.Get()) sound->Init();
    if (GraphicSlider* quality = graphicSlider.Get()) quality->Init();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Init();
    if (RewardedButton* skip = skipLevelButton.Get()) skip->Init();
}

void PauseViewController::Show() {
    ViewController::Show();
    // Kept from the moment of the show, so the handlers below log and skip the race that was
    // active when the pause began.
    _raceIndex = ActiveRaceLookup::RaceIndex();
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    // The skip button is hidden in free roam, so its offer is logged as seen only for the other
    // categories.
    if (globals && globals->SelectedRaceCategory() != RaceCategory::FreeRoam)
        if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics())
            analytics->LogRewardedAd(AdTypeAnalytics::rewarded, AdRewardedPlacementAnalytics::skip_level, AdStateAnalytics::seen);
    if (SoundOnOffSlider* sound = soundOnOffSlider.Get()) sound->Show();
    if (GraphicSlider* quality = graphicSlider.Get()) quality->Show();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Show();
    if (RewardedButton* skip = skipLevelButton.Get()) skip->Show();
    if (TimeManager* time = TimeManager::Instance()) time->PauseTime();
    PlayAnimations();
    SetRaceVolume(false);
    _isFreeRoam = ActiveRaceLookup::IsFreeRoam();
    // Comes after the button's own Show, so the free-roam rule has the last word on whether the
    // object is active.
    if (RewardedButton* skip = skipLevelButton.Get()) skip->GetSceneObject()->SetActive(!_isFreeRoam);
    EventManager::ShowInterstitial(InterstitialType::Pause);
}

void PauseViewController::Hide() {
    ViewController::Hide();
    if (SoundOnOffSlider* sound = soundOnOffSlider.Get()) sound->Hide();
    if (GraphicSlider* quality = graphicSlider.Get()) quality->Hide();
    if (BlurredBackground* blur = blurredBackground.Get()) blur->Hide();
    if (RewardedButton* skip = skipLevelButton.Get()) skip->Hide();
    SetRaceVolume(true);
    if (TimeManager* time = TimeManager::Instance()) time->ReleaseTime();
    // Without this, a video result that arrives after the view has hidden would still skip the
    // race.
    EventManager::OnRewardedResult -= ResultHandler();
}

void PauseViewController::PlayAnimations() {
    for (const auto& ref : animations)
        if (Engine::TweenAnimation* animation = ref.Get()) {
            animation->isIndependentUpdate = true;  // time stands still while the view shows
            // The rebuild follows the flag so that the new tween takes it up; a tween on scaled
            // time would stand still during the pause.
            animation->RecreateTweenAndPlay();
        }
}

// A pause can come before the vehicle has spawned or the base track has arrived (right after the
// intro is skipped): what is not there yet is left alone.
void PauseViewController::SetRaceVolume(bool audible) {
    RacingReferenceManager* refs = RacingReferenceManager::Instance();
    VehicleManager* vehicle = refs ? refs->VehicleManager() : nullptr;
    if (VehicleSoundManager* sounds = vehicle ? vehicle->VehicleSoundManager() : nullptr)
        sounds->SetAllVolumesWithTween(audible ? 1.0f : 0.0f, 0.0f);
    GlobalAudioManager* audio = GlobalAudioManager::Instance();
    // Only the base track's sounds depend on this check. It comes after the vehicle has been
    // handled, so a missing track does not keep the vehicle's volume from changing.
    if (!audio || !BaseTrackReferenceManager::Instance()) return;
    if (audible) audio->UnmuteBaseTrackSounds();
    else audio->MuteBaseTrackSounds();
}

void PauseViewController::OnHomeButtonClick() {
    RaceViewExits::LogLevel(_raceIndex, LevelAnalytics::home);
    if (_isFreeRoam) {
        if (FreeRoamPlaytime* playtime = FreeRoamPlaytime::Instance()) playtime->CalculatePlaytime();
        if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) {
            // The free-roam log needs the start time, so it has to run before the next line sets
            // that time to 0.
            if (AnalyticsManager* analytics = ActiveRaceLookup::Analytics()) analytics->LogFreeRoam(globals->FreeRoamStartTime());
            globals->SetFreeRoamStartTime(0.0f);
        }
    }
    RaceViewExits::SendEmptyState();
    RaceViewExits::LoadMainScene();
    EventManager::ShowInterstitial(InterstitialType::Pause);
}

// Unlike going home, a retry leaves the free-roam start time as it is and writes no free-roam log.
void PauseViewController::OnRetryButtonClick() {
    RaceViewExits::LogReplay(_raceIndex, LevelAnalytics::replay_pause);
    RaceViewExits::SendEmptyState();
    EventManager::RestartRace();
    EventManager::ShowInterstitial(InterstitialType::Pause);
}

void PauseViewController::OnSkipButtonClick() {
    // Removing first leaves one subscription after repeated clicks, so one watched video runs
    // SkipLevel once, not once per click.
    EventManager::OnRewardedResult -= ResultHandler();
    EventManager::OnRewardedResult += ResultHandler();
    EventManager::ShowRewarded(RewardedType::SkipLevel);
}

void PauseViewController::OnRewardedResult(RewardedType rewardedType, bool isSuccess) {
    // The event carries the type of its video, so a result for another offer is ignored. A failed
    // video changes nothing either, and the handler stays subscribed until Hide.
    if (rewardedType != RewardedType::SkipLevel || !isSuccess) return;
    RaceViewExits::SkipLevel(_raceIndex);
}

}  // namespace Korvanta
