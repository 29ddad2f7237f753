#pragma once

#include <string>
#include <vector>

#include "engine/Core/Bounds.h"
#include "engine/Core/Event.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Collision;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Orvik {

class VehicleSFX;
class Wheel;

// The body of every vehicle, on the vehicle's root next to its rigid body: measures the body at
// creation, keeps speed, drift angle and ground contact up to date every physics step, answers
// whether the vehicle is on screen, and offers the resets the race flow, the garage and the AI use.
class VehicleController : public Engine::Component {
public:
    // Designer-set.
    bool ShowBoundsGizmo = false;
    std::string VehicleName;
    std::vector<Engine::Ref<Wheel>> Wheels;
    Engine::Ref<Engine::Transform> COM;                   // its local position is the body's centre of mass
    std::vector<Engine::Ref<Engine::MeshRenderer>> BaseViews;  // tested for visibility; the largest renderer when empty
    Engine::Ref<Engine::Transform> FirstPersonCameraPos;

    Engine::Event<void(VehicleController*, const Engine::Collision&)> CollisionAction;
    Engine::Event<void(VehicleController*, const Engine::Collision&)> CollisionStayAction;
    Engine::Event<void()> BeforeResetVehicleAction;
    Engine::Event<void()> AfterResetVehicleAction;

    // Run-time state (set by the player set-up).
    bool IsPlayerVehicle = false;

    static constexpr float VisibilityCheckInterval = 0.5f;  // seconds of scaled time between visibility tests
    static constexpr const char* AiDetectionColliderName = "Collider for AI detection";

    // The vehicle `part` belongs to: the nearest one at or above its object. Without one the part
    // says so in one error line, under the name `partName`, and is disabled.
    static VehicleController* OfPart(Engine::Component& part, const char* partName);

    Engine::Rigidbody* RB() const { return _RB.Get(); }
    // Centre in the vehicle's local space, extents along the vehicle's axes (metres).
    const Engine::Bounds& Bounds() const { return _Bounds; }
    float Size() const { return _Size; }                           // metres, the largest side of Bounds
    bool VehicleIsGrounded() const { return _VehicleIsGrounded; }  // some wheel touches ground
    float CurrentSpeed() const { return _CurrentSpeed; }           // m/s, vertical part included
    // Degrees in [-180, 180] from the body's forward to its horizontal velocity, positive to the right.
    float VelocityAngle() const { return _VelocityAngle; }
    float PrevVelocityAngle() const { return _PrevVelocityAngle; }  // degrees, of the previous step
    // Speed in the package's display unit: km/h, or mph with the Mile setting.
    float SpeedInHour() const;
    // 0 below 1 m/s, 1 moving forwards, -1 moving backwards.
    int VehicleDirection() const;
    // Whether a camera sees one of BaseViews; re-tested at most every VisibilityCheckInterval.
    bool VehicleIsVisible();
    float LastCheckVisibleTime() const { return _LastCheckVisibleTime; }  // seconds, scaled game time
    Orvik::VehicleSFX* VehicleSFX();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) final;

    // Back on its wheels where it is: 2 m up, upright and facing world +Z, at rest.
    virtual void ResetVehicle();
    virtual void ResetVelocity();
    // To a world point, upright and facing world +Z; the velocities are kept.
    virtual void ResetPosition(const Engine::Vector3& position);
    // Repairs the vehicle through its damage controller and announces it.
    virtual void RestoreVehicle();

private:
    void MeasureBounds();
    void CreateAiDetectionCollider();

    // Run-time state.
    Engine::Ref<Engine::Rigidbody> _RB;
    Engine::Bounds _Bounds;
    float _Size = 0.0f;                      // metres
    Engine::Ref<Orvik::VehicleSFX> _VehicleSFX;
    float _LastCheckVisibleTime = -1e9f;     // seconds; far past so that the first question tests
    bool _VehicleIsVisible = false;
    bool _VehicleIsGrounded = false;
    float _CurrentSpeed = 0.0f;              // m/s
    float _VelocityAngle = 0.0f;             // degrees
    float _PrevVelocityAngle = 0.0f;         // degrees
};

}  // namespace Orvik
