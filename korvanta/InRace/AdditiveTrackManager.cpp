#include "korvanta/InRace/AdditiveTrackManager.h"

#include "engine/Objects/Transform.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/CheckpointManager.h"

namespace Korvanta {

void AdditiveTrackManager::OnEnable() {
    EventManager::OnLoadingPopupHide += Engine::Delegate<void()>(this, &AdditiveTrackManager::OnLoadingPopupHide);
    EventManager::AdditiveTrackSceneLoaded(this);
}

void AdditiveTrackManager::OnDisable() {
    EventManager::OnLoadingPopupHide -= Engine::Delegate<void()>(this, &AdditiveTrackManager::OnLoadingPopupHide);
}

void AdditiveTrackManager::Init() {
    if (Korvanta::CheckpointManager* checkpoints = checkpointManager.Get()) checkpoints->Init();
}

void AdditiveTrackManager::OnLoadingPopupHide() { _isLoadingDone = true; }

}  // namespace Korvanta
