#pragma once

#include "engine/Core/Vector3.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"

namespace Orvik {

// A part that hits push out of place; a restore puts it back where it was built.
class MoveableDO : public DamageableObject {
public:
    // Run-time state.
    Engine::Vector3 InitialPos;  // metres, local position at creation

    void Awake() override;
    void RestoreObject() override;
    // Moves the part by the push of a hit (metres, in its parent's space).
    virtual void MoveObject(const Engine::Vector3& damageVelocity);
};

}  // namespace Orvik
