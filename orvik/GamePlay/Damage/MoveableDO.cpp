/*
 * Lets hits shift a part; pushes add up until a restore returns it to its recorded position.
 */
#include "orvik/GamePlay/Damage/MoveableDO.h"

#include "engine/Objects/SceneObject.h"

namespace Orvik {

void MoveableDO::Awake() {
    DamageableObject::Awake();
    // Recorded in Awake, before hits can move the part.
    InitialPos = GetTransform()->LocalPosition();
}

void MoveableDO::RestoreObject() {
    DamageableObject::RestoreObject();
    GetTransform()->SetLocalPosition(InitialPos);
}

void MoveableDO::MoveObject(const Engine::Vector3& damageVelocity) {
    Engine::Transform* t = GetTransform();
    t->SetLocalPosition(t->LocalPosition() + damageVelocity);
}

}  // namespace Orvik
