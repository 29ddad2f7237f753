#include "korvanta/Obstacle/RagdollSubModule.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"

namespace Korvanta {

void RagdollSubModule::Awake() {
    // Limbs on active objects only; a limb switched off by the designer stays out of the figure.
    for (Engine::Collider* c : GetComponentsInChildren<Engine::Collider>()) _ragdollColliders.emplace_back(c);
    for (Engine::Rigidbody* b : GetComponentsInChildren<Engine::Rigidbody>()) _ragdollRigidbodies.emplace_back(b);
    SetRagdoll(false);
}

void RagdollSubModule::SetColliders(bool isEnabled) {
    for (const auto& c : _ragdollColliders)
        if (Engine::Collider* collider = c.Get()) collider->SetEnabled(isEnabled);
}

void RagdollSubModule::SetKinematics(bool isEnabled) {
    for (const auto& b : _ragdollRigidbodies)
        if (Engine::Rigidbody* body = b.Get()) body->SetIsKinematic(isEnabled);
}

void RagdollSubModule::SetRagdoll(bool isEnabled) {
    SetColliders(isEnabled);
    SetKinematics(!isEnabled);
}

}  // namespace Korvanta
