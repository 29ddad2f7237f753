#pragma once

#include "engine/Objects/Ref.h"

namespace Orvik {

class DamageableObject;

// Collects the hits one part takes in one pass over a damage queue and keeps only the largest, so
// that a part is damaged once per pass.
struct DamageableObjectData {
    Engine::Ref<Orvik::DamageableObject> DamageableObject;
    float Damage = 0.0f;  // health points, the largest hit so far

    void TrySetMaxDamage(float damage) {
        if (damage > Damage) Damage = damage;
    }
    // Deals the kept damage (when any) and starts over.
    void ApplyDamage();
};

}  // namespace Orvik
