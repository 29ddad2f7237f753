#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Collider;
class Rigidbody;
}

namespace Korvanta {

// The limbs of a ragdoll figure: every collider and body on its object and below it. While the
// figure stands they are switched off and held (colliders disabled, bodies kinematic), so the
// figure moves as one piece; the main module lets them go when the figure is hit.
class RagdollSubModule : public Engine::Component {
public:
    void Awake() override;

    void SetColliders(bool isEnabled);
    void SetKinematics(bool isEnabled);
    // Limp (true): colliders on, bodies simulated; standing (false): the reverse.
    void SetRagdoll(bool isEnabled);

    // Run-time state.
    const std::vector<Engine::Ref<Engine::Collider>>& RagdollColliders() const { return _ragdollColliders; }
    const std::vector<Engine::Ref<Engine::Rigidbody>>& RagdollRigidbodies() const { return _ragdollRigidbodies; }

private:
    std::vector<Engine::Ref<Engine::Collider>> _ragdollColliders;
    std::vector<Engine::Ref<Engine::Rigidbody>> _ragdollRigidbodies;
};

}  // namespace Korvanta
