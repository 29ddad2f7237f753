/*
 * Deals the largest collected hit to its part, then clears it even when the part is gone.
 */
#include "orvik/GamePlay/Damage/DamageableObjectData.h"

#include "orvik/GamePlay/Damage/DamageableObject.h"

namespace Orvik {

void DamageableObjectData::ApplyDamage() {
    if (Damage > 0.0f)
        if (Orvik::DamageableObject* part = DamageableObject.Get()) part->SetDamage(Damage);
    Damage = 0.0f;
}

}  // namespace Orvik
