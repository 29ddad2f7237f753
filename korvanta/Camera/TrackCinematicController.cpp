/*
 * Plays the intro timeline through the racing scene's camera brain and swaps the HUD out and back
 * in around it. Init gathers the references and subscribes, and from then on events drive the
 * rest. A natural end and a skip both lower the intro cameras and finish in SetUI, which turns the
 * HUD canvas back on; they differ in whether free roam waits first.
 */
#include "korvanta/Camera/TrackCinematicController.h"

#include "engine/Animation/TimelineDirector.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/CameraShotTrack.h"
#include "engine/CameraRig/VirtualCameraBase.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/RacingUIController.h"

namespace Korvanta::Camera {

void TrackCinematicController::Init() {
    // Anything not found here leaves its reference empty, and the handlers test each one before
    // use, so the intro can still play without a HUD.
    if (RacingReferenceManager* refs = RacingReferenceManager::Instance()) {
        _racingCameraManager = refs->RacingCameraManager();
        _cameraRigBrain = _racingCameraManager ? _racingCameraManager->CameraRigBrain() : nullptr;
        if (RacingUIController* ui = refs->RacingUIController()) {
            _inRaceViewController = ui->InRaceViewController();
            _cinematicViewController = ui->CinematicViewController();
        }
    }
    Engine::TimelineDirector* director = playableDirector.Get();
    if (director && director->timeline) {
        for (const auto& track : director->timeline->OutputTracks())
            if (track && track->Name() == Engine::CameraShotTrack::DefaultName) director->SetGenericBinding(track.get(), _cameraRigBrain.Get());
    }
    Unsubscribe();  // a second Init must not double every handler
    if (director) director->stopped.Add({this, &TrackCinematicController::OnPlayableDirectorStopped});
    // Kept apart from playableDirector, which is public and may be reassigned: the handler must
    // come off the director it was added to.
    _subscribedDirector = director;
    EventManager::OnPlayCinematic.Add({this, &TrackCinematicController::OnPlayCinematic});
    EventManager::OnSkipCinematic.Add({this, &TrackCinematicController::OnSkipCinematic});
}

void TrackCinematicController::Unsubscribe() {
    // Init calls this before its first subscription too, so removing a handler that was never
    // added has to be harmless.
    if (Engine::TimelineDirector* director = _subscribedDirector.Get())
        director->stopped.Remove({this, &TrackCinematicController::OnPlayableDirectorStopped});
    _subscribedDirector = nullptr;
    EventManager::OnPlayCinematic.Remove({this, &TrackCinematicController::OnPlayCinematic});
    EventManager::OnSkipCinematic.Remove({this, &TrackCinematicController::OnSkipCinematic});
}

void TrackCinematicController::OnDestroy() { Unsubscribe(); }

void TrackCinematicController::OnPlayCinematic() {
    if (InRaceViewController* hud = _inRaceViewController.Get())
        if (Engine::Canvas* canvas = hud->canvas.Get()) canvas->SetEnabled(false);
    if (Engine::TimelineDirector* director = playableDirector.Get()) director->Play();
}

void TrackCinematicController::OnPlayableDirectorStopped(Engine::TimelineDirector&) { OnCinematicStopped(); }

void TrackCinematicController::OnCinematicStopped() {
    // Done before any wait, so in free roam the race camera can take over while the HUD is still
    // hidden.
    SetVirtualCameraPriority(DroppedPriority);
    if (IsFreeRoam()) {
        StartRoutine(WaitAndSetUI(FreeRoamUIDelay));
    } else {
        SetUI();
    }
}

void TrackCinematicController::OnSkipCinematic() {
    // If stopping raises the director's stopped event, OnCinematicStopped does its work as well.
    // The calls below then set the same values again, and the direct SetUI is what avoids the free
    // roam delay.
    if (Engine::TimelineDirector* director = playableDirector.Get()) director->Stop();
    SetVirtualCameraPriority(DroppedPriority);
    SetUI();
}

void TrackCinematicController::SetVirtualCameraPriority(int priority) {
    for (const auto& ref : virtualCameras)
        if (Engine::VirtualCameraBase* vcam = ref.Get()) vcam->priority = priority;
}

void TrackCinematicController::SetUI() {
    // Each step sets a fixed state and toggles nothing, so a delayed SetUI that follows a skip
    // changes nothing further.
    SetTextVisibility(false);
    if (CinematicViewController* view = _cinematicViewController.Get()) view->SetCanvasVisibility(false);
    if (InRaceViewController* hud = _inRaceViewController.Get())
        if (Engine::Canvas* canvas = hud->canvas.Get()) canvas->SetEnabled(true);
}

void TrackCinematicController::SetTextVisibility(bool isActive) {
    for (const auto& ref : texts)
        if (Engine::Text* text = ref.Get()) text->GetSceneObject()->SetActive(isActive);
}

Engine::Routine TrackCinematicController::WaitAndSetUI(float duration) {
    co_await Engine::WaitForSeconds{duration};
    SetUI();
}

bool TrackCinematicController::IsFreeRoam() const {
    const GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    // With no globals the answer is false, so the HUD returns without the delay.
    return globals && globals->SelectedRaceCategory() == RaceCategory::FreeRoam;
}

}  // namespace Korvanta::Camera
