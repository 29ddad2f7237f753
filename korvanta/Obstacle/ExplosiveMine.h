#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"

namespace Engine {
class Collider;
}

namespace Korvanta {

// A mine on the track: the first time the vehicle's trigger reaches it, it blows the race's
// vehicle up (the explosion, its throw and its damage are the vehicle manager's) and is gone.
class ExplosiveMine : public Engine::Component {
public:
    // Designer-set.
    float massFactor = 1.0f;                  // 0..1, the damage's mass factor
    float damageMultiplier = 1.0f;            // share of the part damage the explosion deals
    Engine::Vector3 force{1.0f, 1.0f, 1.0f};  // the damage's force, world space (scaled like a relative velocity, m/s)

    void OnTriggerEnter(Engine::Collider& other) override;

    // Run-time state.
    bool IsExploded() const { return _isExploded; }

private:
    void Explode();

    bool _isExploded = false;
};

}  // namespace Korvanta
