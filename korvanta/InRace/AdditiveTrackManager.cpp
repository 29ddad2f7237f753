/*
 * Announces an additive track scene when it is enabled, then sets up the scene's parts when
 * RacingManager answers the announcement with Init. The popup's end is kept as a flag, which Init
 * reads to decide whether the intro may start.
 */
#include "korvanta/InRace/AdditiveTrackManager.h"

#include "engine/Objects/Transform.h"
#include "korvanta/Camera/TrackCinematicController.h"
#include "korvanta/Camera/TrackFinishCameraController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/CheckpointManager.h"

namespace Korvanta {

void AdditiveTrackManager::OnEnable() {
    // Subscribed before the announcement, so that a popup hiding in answer to it is not missed.
    EventManager::OnLoadingPopupHide += Engine::Delegate<void()>(this, &AdditiveTrackManager::OnLoadingPopupHide);
    EventManager::AdditiveTrackSceneLoaded(this);
}

void AdditiveTrackManager::OnDisable() {
    EventManager::OnLoadingPopupHide -= Engine::Delegate<void()>(this, &AdditiveTrackManager::OnLoadingPopupHide);
    if (Camera::TrackFinishCameraController* finish = trackFinishCameraController.Get()) finish->OnDisableInit();
}

void AdditiveTrackManager::Init() {
    Camera::TrackCinematicController* cinematic = trackCinematicController.Get();
    // Each link may be empty: a missing part is skipped and the others are still set up.
    if (cinematic) cinematic->Init();
    if (Korvanta::CheckpointManager* checkpoints = checkpointManager.Get()) checkpoints->Init();
    if (Camera::TrackFinishCameraController* finish = trackFinishCameraController.Get()) finish->Init();
    // Without the loading popup's end (a racing scene entered without it) the intro waits.
    if (cinematic && _isLoadingDone) cinematic->OnPlayCinematic();
}

void AdditiveTrackManager::OnLoadingPopupHide() { _isLoadingDone = true; }

}  // namespace Korvanta
