#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Collider;
class Rigidbody;
}

// A prop held in place until anything at all reaches its trigger: then its own body is simulated,
// so it falls or can be pushed about.
class ControlKinematicByTrigger : public Engine::Component {
public:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Ref<Engine::Rigidbody> _rigidbody;  // may be absent
};
