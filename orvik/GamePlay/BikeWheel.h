#pragma once

#include "engine/Core/Vector3.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

// A bike's wheel: the bike places and steers the fork itself, so the visual only spins.
class BikeWheel : public Wheel {
public:
    // Run-time state.
    Engine::Vector3 StartLocalPos;  // metres, WheelView's local position at the first frame

    void Start() override;
    void LateUpdate() override;
    void RestoreObject() override;
    void MoveObject(const Engine::Vector3& damageVelocity) override;
};

}  // namespace Orvik
