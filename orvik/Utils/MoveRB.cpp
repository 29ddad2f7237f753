/*
 * Start turns both end points into world space once, puts the body on the first and aims at the
 * second; FixedUpdate then steps towards the target. A parent that moves later does not carry the
 * path along.
 */
#include "orvik/Utils/MoveRB.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"

namespace Orvik {

void MoveRB::Start() {
    Engine::Transform* parent = GetTransform()->Parent();
    GlobalStartPosition = parent ? parent->TransformPoint(StartPosition) : StartPosition;
    GlobalEndPosition = parent ? parent->TransformPoint(EndPosition) : EndPosition;
    RB = GetComponent<Engine::Rigidbody>();
    if (RB) RB->SetPosition(GlobalStartPosition);
    TargetPosition = GlobalEndPosition;
}

void MoveRB::FixedUpdate() {
    Engine::Rigidbody* rb = RB.Get();
    if (!rb) return;
    const Engine::Vector3 position = rb->Position();
    // 1e-10 is a squared distance, so 0.00001 m counts as arrived; swapping before the step avoids
    // a step spent standing still.
    if ((position - TargetPosition).SqrMagnitude() < 1e-10f)
        TargetPosition = TargetPosition == GlobalStartPosition ? GlobalEndPosition : GlobalStartPosition;
    const Engine::Vector3 next =
        Engine::Vector3::MoveTowards(position, TargetPosition, Speed * Engine::Time::FixedDeltaTime());
    if (UseRBMovePosition)
        rb->MovePosition(next);
    else
        rb->SetPosition(next);
}

}  // namespace Orvik
