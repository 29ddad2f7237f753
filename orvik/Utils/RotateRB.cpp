/*
 * Start poses the object and fetches its body; FixedUpdate then turns that body by velocity times
 * step. At a bound it flips RotateVelocity itself, so the designer's value changes sign during
 * play.
 */
#include "orvik/Utils/RotateRB.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"

namespace Orvik {

void RotateRB::Start() {
    GetTransform()->SetRotation(FirstRotation);
    RB = GetComponent<Engine::Rigidbody>();
}

void RotateRB::FixedUpdate() {
    Engine::Rigidbody* rb = RB.Get();
    if (!rb) return;
    const Engine::Quaternion rotation = rb->Rotation();
    if (RotateRestricted && (Engine::Quaternion::Angle(rotation, FirstRotation) < 1.0f ||
                             Engine::Quaternion::Angle(rotation, TargetRotation) < 1.0f))
        RotateVelocity = RotateVelocity * -1.0f;
    deltaRotation = Engine::Quaternion::Euler(RotateVelocity * Engine::Time::FixedDeltaTime());
    // Multiplied on the right, so the turn is about the local axes.
    rb->MoveRotation(rotation * deltaRotation);
}

}  // namespace Orvik
