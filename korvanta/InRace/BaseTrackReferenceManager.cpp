/*
 * Keeps one scene's reference holder reachable through a static accessor.
 */
#include "korvanta/InRace/BaseTrackReferenceManager.h"

#include "engine/Audio/AudioSource.h"
#include "korvanta/Core/BaseSceneController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"

namespace Korvanta {

namespace {

// A Ref rather than a plain pointer: it reads as empty once the holder is destroyed, so the next
// scene's holder can register.
Engine::Ref<BaseTrackReferenceManager> g_instance;

}  // namespace

BaseTrackReferenceManager* BaseTrackReferenceManager::Instance() { return g_instance.Get(); }

void BaseTrackReferenceManager::Init() {
    if (!g_instance) g_instance = this;
}

}  // namespace Korvanta
