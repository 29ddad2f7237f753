#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
}

namespace Korvanta {

class RagdollSubModule;

// A figure standing by the track as one solid piece. The first time the vehicle's trigger reaches
// it, it goes limp: its standing colliders go off, its limbs become loose physical bodies, and its
// own body is held where it stood.
class RagdollMainModule : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<RagdollSubModule> ragdollSubModule;
    std::vector<Engine::Ref<Engine::BoxCollider>> mainColliders;  // the standing figure's
    Engine::Ref<Engine::Rigidbody> mainRigidbody;

    void OnTriggerEnter(Engine::Collider& other) override;

    // Run-time state.
    bool IsTrigged() const { return _isTrigged; }

private:
    bool _isTrigged = false;
};

}  // namespace Korvanta
