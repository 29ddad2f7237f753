#pragma once

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Event.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/CarController.h"

namespace Engine {
class Transform;
}

namespace Orvik {

class Wheel;

// A two-wheeled car: it holds its body upright by steering the body's roll rate towards a lean that
// grows with speed, shifts its centre of mass with the rider's pitch for wheelies and stoppies,
// steers and pitches in the air, reverses at walking pace, and crashes (the rider lets go of the
// controls) on a hard jolt or when rolling backwards too fast. Its handlebar and forks follow the
// wheels. Wheels: exactly two, the front one first.
class BikeController : public CarController {
public:
    // Designer-set.
    struct BikeConfig {
        Engine::AnimationCurve SpeedRollAngle;    // degrees of lean at full steering over speed in m/s
        Engine::AnimationCurve RollAngualrLimit;  // roll rate in rad/s over the lean error in degrees
        float WheelOffsetInMaxRoll = 0.1f;        // m of sideways wheel shift at 90 degrees of lean
        float MaxHeightDiffWheelsForChangeCom = 1;  // m of wheel height difference for a full centre-of-mass shift
        float MaxPitchAngularInAir = 2;           // rad/s² of pitch in the air per unit of pitch input
        float MaxYawAngularInAir = 2;             // rad/s² of yaw in the air per unit of steering
        float MaxReverseSpeedForCrash = 5;        // m/s backwards that crashes a bike on the ground
        float MaxSqrGForceForCrash = 100;         // (m/s)², squared change of local velocity in one step that crashes it
        float TargetReverseSpeed = 3;             // m/s backwards at full brake input
    };

    BikeConfig Bike;
    Engine::Ref<Engine::Transform> Handlebar, FrontFork, RearFork;
    Engine::Ref<Engine::Transform> RearForkParent;     // pivot of the rear fork; created when missing
    Engine::Ref<Engine::Transform> FrontComPosition;   // centre of mass at full forward pitch
    Engine::Ref<Engine::Transform> RearComPosition;    // centre of mass at full backward pitch

    static constexpr float ReverseCreepTorque = -0.001f;  // N·m that starts a standing rear wheel backwards
    static constexpr float ReverseSpeedChange = 5.0f;     // m/s² at which reversing reaches its speed

    // Raised once when the bike crashes.
    Engine::Event<void()> OnCrashAction;

    bool InCrash() const { return _InCrash; }
    Wheel* FrontWheel() const;
    Wheel* RearWheel() const;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // The car's reset, then the rider takes the controls again.
    void ResetVehicle() override;
    // A bike put back from speed (a respawn) is not jolted by the speed it had.
    void ResetVelocity() override;
    void ResetPosition(const Engine::Vector3& position) override;

    // Run-time state.
    Engine::Quaternion HandlebarAwakeRotation;   // local
    Engine::Vector3 FrontForkAwakePosition;      // metres, local
    Engine::Quaternion RearForkAwakeLockRotation;
    Engine::Vector3 PrevVelocity;                // m/s, the body's local velocity of the last step
    float AdditionalPitchAngular = 0;            // rad/s added to the pitch rate this step
    float AdditionalYawAngular = 0;              // rad/s added to the yaw rate this step

private:
    void CreateRearForkParent();
    bool CrashTest(const Engine::Vector3& previous, const Engine::Vector3& velocity);
    void Crash();
    float Lean() const;        // degrees, > 0 with the top leaning to the left
    float LeanTarget() const;  // degrees
    void ApplyRiderInput(float dt);
    void ShiftCentreOfMass(float pitch);
    void Reverse(Engine::Vector3 velocity, float dt);
    void HoldLean(float lean, float target);
    void ClearCrash();

    bool _InCrash = false;
};

}  // namespace Orvik
