#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/ConfigurableJointConfig.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Engine {
class ConfigurableJoint;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Orvik {

class CarController;
class CarLighting;

// A vehicle without drive that a car hitches and unhitches through its own hitch
// (CarController::TryConnectDisconnectTrailer). Hitched, a joint ties the trailer's connector to the
// car's and pulls the two together over the first moments, the support leg rises, the lamps follow
// the car's and the wheels brake with it; free, the wheels hold the trailer with full brake.
class TrailerController : public VehicleController {
public:
    // Designer-set.
    Engine::Ref<Engine::Transform> TrailerConnectorPosition;  // the trailer's hitch point
    Engine::Ref<Engine::SceneObject> TrailerSupportObject;    // the support leg
    Engine::Vector3 ConnectedSupportPosition;     // metres, the leg's local position when hitched
    Engine::Vector3 DisconnectedSupportPosition;  // metres, the leg's local position when free
    float ConnectSpeed = 2;                       // 1/s: share of the gap the hitch closes per second
    ConfigurableJointConfig JointConfig;
    Engine::Ref<Orvik::CarLighting> CarLighting;  // the trailer's lamps; the lighting on this object when not set

    static constexpr float SupportSpeed = 1.0f;            // m/s of the support leg
    static constexpr float SettledConnectorDistance = 0.05f;  // m between the connectors that ends the settling
    static constexpr float LimitSpring = 10000000.0f;      // N/m of the closing hitch
    static constexpr float LimitDamper = 1000000.0f;       // N·s/m of the closing hitch
    static constexpr float RollingTorque = 0.0000001f;     // N·m that keeps the wheels rolling freely

    // Hitches to `car`, or unhitches with none. The car keeps its own record of its trailer and is
    // the one to call this.
    void ConnectVehicle(CarController* car);
    // Builds the hitch joint to ConnectedToCar, the trailer turned to the car's heading meanwhile so
    // that the joint's rest pose is the two in line.
    void CreateJoint();

    void Awake() override;
    void FixedUpdate() override;

    // Run-time state.
    Engine::Ref<CarController> ConnectedToCar;
    Engine::Ref<Engine::ConfigurableJoint> ConfigurableJoint;  // the hitch while it exists
    Engine::Vector3 SupportTargetPos;  // metres, local: where the leg is moving to
    bool AfterJointCreate = false;     // the hitch is still settling

private:
    void MoveSupport(float dt);
    void HandOverLighting(CarController* car);
    // What the wheels get this step: the closing hitch rolls them freely.
    void CloseHitch(float dt, float& motor, float& brake);
    Engine::Vector3 CarConnectorWorld(const CarController& car) const;
    Engine::Vector3 ConnectorWorld() const;
};

}  // namespace Orvik
