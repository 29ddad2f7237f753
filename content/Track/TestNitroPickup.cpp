/*
 * Hands out its nitro once, then switches its own object off.
 */
#include "content/Track/TestNitroPickup.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "korvanta/Core/EventManager.h"

namespace Content {

void TestNitroPickup::OnTriggerEnter(Engine::Collider& other) {
    if (triggered || !other.CompareTag("CarTrigger")) return;
    // Set before the event is raised, so another contact hands out nothing.
    triggered = true;
    Korvanta::EventManager::NitroItemCollected(seconds);
    GetSceneObject()->SetActive(false);
}

}  // namespace Content
