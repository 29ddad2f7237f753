#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {
class BikeController;
}

namespace Content {

// The rider sitting on a bike: when the bike crashes the rider leaves it, a loose body carried on
// by the speed the bike had.
class BikeRider : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Orvik::BikeController> bike;
    float mass = 80.0f;  // kg of the thrown rider

    void OnEnable() override;
    void OnDisable() override;

    // Run-time state.
    bool IsThrown() const { return _thrown; }

private:
    void ThrowOff();

    bool _thrown = false;
};

}  // namespace Content
