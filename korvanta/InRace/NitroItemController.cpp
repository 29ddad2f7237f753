/*
 * Hands out the pickup's seconds of nitro on the first car contact only.
 */
#include "korvanta/InRace/NitroItemController.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void NitroItemController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    EventManager::NitroItemCollected(boostAmountInSeconds);
}

}  // namespace Korvanta
