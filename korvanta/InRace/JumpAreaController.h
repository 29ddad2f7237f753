#pragma once

#include "engine/Core/Vector3.h"
#include "korvanta/InRace/RaceTriggerController.h"

namespace Korvanta {

// A jump area: throws the vehicle that enters it, once, by an instant change of velocity, and
// raises JumpArea.
class JumpAreaController : public RaceTriggerController {
public:
    // Designer-set.
    float force = 15.0f;                          // m/s of velocity change (the vehicle's mass does not count)
    Engine::Vector3 forceDirection{0, 1, 0};      // world direction of the throw

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Korvanta
