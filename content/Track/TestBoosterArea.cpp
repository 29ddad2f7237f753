/*
 * Raises the hub's booster event with true on entry and false on exit, for colliders tagged
 * CarTrigger, and keeps no state itself.
 */
#include "content/Track/TestBoosterArea.h"

#include "engine/Physics/Collider.h"
#include "korvanta/Core/EventManager.h"

namespace Content {

void TestBoosterArea::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("CarTrigger")) Korvanta::EventManager::BoosterArea(true);
}

void TestBoosterArea::OnTriggerExit(Engine::Collider& other) {
    if (other.CompareTag("CarTrigger")) Korvanta::EventManager::BoosterArea(false);
}

}  // namespace Content
