#pragma once

#include "engine/Objects/Component.h"

namespace Orvik {

// A boost zone for computer drivers, on a trigger collider: a driver that enters it uses its nitro
// with the zone's probability.
class AITrigger : public Engine::Component {
public:
    // Designer-set.
    float BoostProbability = 0.0f;  // 0..1, chance per entry

    bool Boost() const { return BoostProbability > 0.0f; }
};

}  // namespace Orvik
