/*
 * Applies a speed-scaled force to the vehicle's rigid body in each physics step, at this object's
 * own position, so where the object sits also decides how the force turns the body.
 */
#include "orvik/GamePlay/VehicleComponents/AerodynamicForce.h"

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Orvik {

void AerodynamicForce::Start() {
    Vehicle = GetComponentInParent<VehicleController>(true);
    if (!Vehicle) {
        Engine::Log::Error("VehicleController not found");
        Engine::Destroy(this);
        return;
    }
    if (!(MaxSpeed > 0.0f))
        Engine::Log::Warning("[" + GetSceneObject()->GetName() + ".AerodynamicForce] MaxSpeed is not positive: no force");
}

void AerodynamicForce::FixedUpdate() {
    VehicleController* vehicle = Vehicle.Get();
    Engine::Rigidbody* rb = vehicle ? vehicle->RB() : nullptr;
    if (!rb || !(MaxSpeed > 0.0f)) return;
    // The force grows linearly and stops growing at MaxSpeed: with the defaults, 50 m/s gives a
    // share of 0.5 and 500 N of downforce.
    const float share = Engine::Mathf::Clamp01(vehicle->CurrentSpeed() / MaxSpeed);
    const Engine::Transform* t = GetTransform();
    const Engine::Vector3 force = t->TransformDirection({0.0f, MaxUpForce, MaxForvardForce}) * share;  // N, world
    rb->AddForceAtPosition(force, t->Position(), Engine::ForceMode::Force);
}

}  // namespace Orvik
