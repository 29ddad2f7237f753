#pragma once

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"

namespace Engine {
class Transform;
}

namespace Orvik {

class CarController;

// The needles of a car's speedometer and rev counter. A breakable part: once broken the needles
// stand where they were.
class DashboardInsideCar : public DamageableObject {
public:
    // Designer-set. Needles turn about their local forward axis.
    Engine::Ref<Engine::Transform> SpeedArrow;
    float MaxSpeed = 280.0f;        // m/s at full deflection
    float MinSpeedAngle = 30.0f;    // degrees at standstill
    float MaxSpeedAngle = 240.0f;   // degrees at MaxSpeed and above
    Engine::Ref<Engine::Transform> RPMArrow;
    float MinRPMAngle = 30.0f;      // degrees at 0 rpm
    float MaxRPMAngle = 240.0f;     // degrees at the engine's highest speed

    // Run-time state, found in the parents at start.
    Engine::Ref<CarController> Car;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static void SetNeedle(const Engine::Ref<Engine::Transform>& needle, float minAngle, float maxAngle, float share);
};

}  // namespace Orvik
