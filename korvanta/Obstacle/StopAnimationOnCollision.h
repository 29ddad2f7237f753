#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Collider;
class TweenAnimation;
}

// Stops a designer's tween animation (a swinging or sliding prop) where it is whenever the
// vehicle's trigger touches it.
class StopAnimationOnCollision : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Engine::TweenAnimation> tweenAnimation;

    void OnTriggerEnter(Engine::Collider& other) override;
};
