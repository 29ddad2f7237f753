/*
 * Swaps the standing figure for loose limbs on the first car touch, working the limbs through
 * RagdollSubModule.
 */
#include "korvanta/Obstacle/RagdollMainModule.h"

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/Obstacle/RagdollSubModule.h"

namespace Korvanta {

void RagdollMainModule::OnTriggerEnter(Engine::Collider& other) {
    if (_isTrigged || !other.CompareTag(RaceTriggerController::CarTriggerTag)) return;
    _isTrigged = true;
    for (const auto& c : mainColliders)
        if (Engine::BoxCollider* collider = c.Get()) collider->SetEnabled(false);
    if (RagdollSubModule* limbs = ragdollSubModule.Get()) {
        limbs->SetColliders(true);
        limbs->SetKinematics(false);
    }
    // Comes after SetKinematics(false): should the main body be among the sub module's bodies,
    // that call would undo an earlier hold.
    if (Engine::Rigidbody* body = mainRigidbody.Get()) body->SetIsKinematic(true);
}

}  // namespace Korvanta
