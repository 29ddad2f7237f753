/*
 * Spins the visual of a bike wheel and shifts it with damage. Start stores the view's local
 * position, MoveObject adds each damage offset to the current one, and RestoreObject puts the
 * stored position back, so Start has to run before a restore.
 */
#include "orvik/GamePlay/BikeWheel.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Orvik {

void BikeWheel::Start() {
    if (Engine::Transform* view = WheelView.Get()) StartLocalPos = view->LocalPosition();
}

void BikeWheel::LateUpdate() {
    VehicleController* vehicle = Vehicle.Get();
    // Without a visible vehicle the pose is not read and the view is not turned.
    if (!vehicle || !vehicle->VehicleIsVisible()) return;
    ReadWorldPose();
    AdvanceRotateAngle(Engine::Time::DeltaTime());
    if (Engine::Transform* view = WheelView.Get())
        view->SetLocalRotation(Engine::Quaternion::AngleAxis(CurrentRotateAngle, Engine::Vector3::right()));
}

void BikeWheel::RestoreObject() {
    Wheel::RestoreObject();
    if (Engine::Transform* view = WheelView.Get()) view->SetLocalPosition(StartLocalPos);
}

void BikeWheel::MoveObject(const Engine::Vector3& damageVelocity) {
    Wheel::MoveObject(damageVelocity);
    if (Engine::Transform* view = WheelView.Get()) view->SetLocalPosition(view->LocalPosition() + damageVelocity);
}

}  // namespace Orvik
