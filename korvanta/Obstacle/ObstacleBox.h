#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
}

namespace Korvanta {

class ObstacleBoxGroup;

// One box of a stack or wall on the track. It stands held in place with its solid collider off
// until the vehicle's trigger reaches it or another box of its group; then the whole group drops
// and can be hit. Its group is the one that lists it.
class ObstacleBox : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::Rigidbody> boxRigidbody;
    Engine::Ref<Engine::BoxCollider> boxCollider;  // the box's solid collider

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    // Lets the box fall: its solid collider on, its body simulated.
    void DoCollision();

    // Run-time state.
    bool IsTrigged() const { return _isTrigged; }
    ObstacleBoxGroup* Group() const { return _obstacleBoxGroup.Get(); }

private:
    static ObstacleBoxGroup* FindGroupListing(const ObstacleBox& box);

    bool _isTrigged = false;
    Engine::Ref<ObstacleBoxGroup> _obstacleBoxGroup;
};

}  // namespace Korvanta
