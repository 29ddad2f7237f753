#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Collider;
class SceneObject;
class Tween;
}

// Turns its objects each time the vehicle's trigger passes through it: every pass adds another
// rotationAngle about rotationAxis to each object's local angles, turned through the whole
// difference (a barrier arm swings up and over, a sign spins on), not the shortest way.
class TriggerRotate : public Engine::Component {
public:
    // Designer-set.
    std::vector<Engine::Ref<Engine::SceneObject>> objectsToRotate;
    Engine::Vector3 rotationAxis{0.0f, 1.0f, 0.0f};  // local axis weights of the turn
    float rotationAngle = 90.0f;                     // degrees per pass
    float rotationSpeed = 1.0f;                      // s: how long each turn takes

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    // The turn running on each object, by index: a new pass ends it where it has got to, so that two
    // turns never write the same angles.
    std::vector<std::shared_ptr<Engine::Tween>> _turns;
};
