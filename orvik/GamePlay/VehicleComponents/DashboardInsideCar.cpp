/*
 * Each frame turns road speed and engine speed into shares of full scale and rotates the two
 * needles to match. Start must find the car in the parents first, or the whole object is
 * destroyed.
 */
#include "orvik/GamePlay/VehicleComponents/DashboardInsideCar.h"

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

void DashboardInsideCar::Start() {
    Car = GetComponentInParent<CarController>();
    if (!Car) {
        Engine::Log::Error("Car in parent not found");
        Engine::Destroy(GetSceneObject());
    }
}

void DashboardInsideCar::SetNeedle(const Engine::Ref<Engine::Transform>& needle, float minAngle, float maxAngle, float share) {
    // The share is blended linearly between the end angles: from 30 to 240 degrees, a share of 0.5
    // gives 135. An unassigned needle is skipped.
    if (Engine::Transform* t = needle.Get())
        t->SetLocalRotation(Engine::Quaternion::AngleAxis(minAngle + (maxAngle - minAngle) * share, Engine::Vector3::forward()));
}

void DashboardInsideCar::Update() {
    const CarController* car = Car.Get();
    // Returning before the needles are touched is what freezes them at their last reading once the
    // part is broken.
    if (!car || IsDead()) return;
    // The same guard for both dials: a full-scale value of 0 leaves the needle at its minimum.
    const float speed = MaxSpeed > 0.0f ? Engine::Mathf::Clamp01(car->CurrentSpeed() / MaxSpeed) : 0.0f;
    const float maxRpm = car->Engine.MaxRPM;
    const float rpm = maxRpm > 0.0f ? Engine::Mathf::Clamp01(car->EngineRPM / maxRpm) : 0.0f;
    SetNeedle(SpeedArrow, MinSpeedAngle, MaxSpeedAngle, speed);
    SetNeedle(RPMArrow, MinRPMAngle, MaxRPMAngle, rpm);
}

// Both needles drop to their minimum when the component is disabled, since Update no longer moves
// them.
void DashboardInsideCar::OnDisable() {
    SetNeedle(SpeedArrow, MinSpeedAngle, MaxSpeedAngle, 0.0f);
    SetNeedle(RPMArrow, MinRPMAngle, MaxRPMAngle, 0.0f);
}

}  // namespace Orvik
