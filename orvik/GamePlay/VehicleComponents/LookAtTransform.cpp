/*
 * Turns the object towards its target after each frame, working in the parent's space because the
 * result is written as a local rotation.
 */
#include "orvik/GamePlay/VehicleComponents/LookAtTransform.h"

#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"

namespace Orvik {

void LookAtTransform::LateUpdate() {
    const Engine::Transform* target = TargetTransform.Get();
    if (!target) return;
    Engine::Transform* t = GetTransform();
    Engine::Vector3 d = target->Position() - t->Position();
    if (const Engine::Transform* parent = t->Parent()) d = parent->InverseTransformDirection(d);
    d += LocalPositionOffset;
    if (!(d.SqrMagnitude() >= 1e-12f)) return;  // no direction (or not a number): keep the rotation
    // The offset is the right-hand factor, so it turns about the axes of the already aimed part.
    t->SetLocalRotation(Engine::Quaternion::LookRotation(d, Engine::Vector3::up()) * Engine::Quaternion::Euler(RotationOffset));
}

}  // namespace Orvik
