/*
 * Runs the car's physics step first, then compares the body's local velocity with the last step's
 * to detect a crash, and otherwise turns lean and rider input into one new angular velocity.
 * ApplyRiderInput leaves its pitch and yaw in AdditionalPitchAngular and AdditionalYawAngular,
 * which HoldLean reads at the end, so that order matters. A crash sets _InCrash, and later steps
 * then skip the balancing until one of the resets calls ClearCrash. LateUpdate poses handlebar and
 * forks from the rest poses Awake recorded.
 */
#include "orvik/GamePlay/BikeController.h"

#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/ICarControl.h"
#include "orvik/GamePlay/Wheel.h"
#include "orvik/Utils/ActionExtentions.h"

namespace Orvik {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

Wheel* BikeController::FrontWheel() const { return Wheels.size() > 0 ? Wheels[0].Get() : nullptr; }
Wheel* BikeController::RearWheel() const { return Wheels.size() > 1 ? Wheels[1].Get() : nullptr; }

void BikeController::Awake() {
    CarController::Awake();
    if (!FrontWheel() || !RearWheel()) {
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] BikeController without its two wheels, the front one first");
        SetEnabled(false);
        return;
    }
    // The pivot has to exist before the rest rotation below is measured, because that is taken in
    // the pivot's space.
    CreateRearForkParent();
    if (Engine::Transform* handlebar = Handlebar.Get()) HandlebarAwakeRotation = handlebar->LocalRotation();
    if (Engine::Transform* fork = FrontFork.Get()) FrontForkAwakePosition = fork->LocalPosition();
    if (Engine::Transform* pivot = RearForkParent.Get()) {
        // The wheels have not read their pose yet: the collider gives the rest pose.
        Vector3 wheelCentre = RearWheel()->GetTransform()->Position();
        Quaternion unused;
        if (auto* collider = RearWheel()->GetComponent<Engine::WheelCollider>()) collider->GetWorldPose(wheelCentre, unused);
        const Vector3 p = pivot->InverseTransformPoint(wheelCentre);
        const Vector3 e = Quaternion::LookRotation(-p).EulerAngles();
        // With the wheel straight behind the pivot, negating the pitch gives the inverse of the
        // look rotation LateUpdate builds, so at the rest height the two cancel and the fork has
        // no local rotation.
        RearForkAwakeLockRotation = Quaternion::Euler(-e.x, e.y, e.z);
    }
}

void BikeController::CreateRearForkParent() {
    Engine::Transform* fork = RearFork.Get();
    if (RearForkParent || !fork) return;
    // The pivot takes the fork's place under the same parent but does not turn with it, which
    // gives LateUpdate a steady frame to measure the wheel's height in.
    auto* pivot = Engine::SceneObject::Create(fork->GetSceneObject()->GetName() + "_Parent", fork->Parent());
    pivot->GetTransform()->SetLocalPositionAndRotation(fork->LocalPosition(), Quaternion::identity());
    fork->SetParent(pivot->GetTransform());
    RearForkParent = pivot->GetTransform();
}

void BikeController::FixedUpdate() {
    CarController::FixedUpdate();
    Engine::Rigidbody* rb = RB();
    if (!rb) return;
    const float dt = Engine::Time::FixedDeltaTime();
    const Vector3 velocity = GetTransform()->InverseTransformDirection(rb->Velocity());
    const Vector3 previous = PrevVelocity;
    // Stored before the early returns, so a step skipped for a dead wheel still leaves a fresh
    // value and the next comparison spans a single step.
    PrevVelocity = velocity;
    Wheel* front = FrontWheel();
    Wheel* rear = RearWheel();
    if (_InCrash || !front || !rear || front->IsDead() || rear->IsDead()) return;
    if (CrashTest(previous, velocity)) {
        Crash();
        return;
    }
    const float lean = Lean();
    const float target = LeanTarget();
    if (Control()) {
        ApplyRiderInput(dt);
        if (CurrentGear() == -1) Reverse(velocity, dt);
    } else {
        // Nobody on the controls: nothing steers or pitches the bike in the air.
        AdditionalPitchAngular = AdditionalYawAngular = 0;
    }
    HoldLean(lean, target);
    // Shifts both wheels towards the side the bike leans to: 45 degrees to the left gives 0.1 *
    // -0.5 = -0.05 m with the default offset.
    const float offset = Bike.WheelOffsetInMaxRoll * -Mathf::Clamp(lean / 90.0f, -1.0f, 1.0f);  // m
    for (Wheel* wheel : {front, rear}) {
        Engine::Transform* t = wheel->GetTransform();
        Vector3 local = t->LocalPosition();
        local.x = offset;
        t->SetLocalPosition(local);
    }
}

bool BikeController::CrashTest(const Vector3& previous, const Vector3& velocity) {
    // With the default of 100 the limit is a change of 10 m/s: dropping from 12 to 1 m/s in a step
    // (121) crashes, from 12 to 3 (81) does not.
    if ((previous - velocity).SqrMagnitude() > Bike.MaxSqrGForceForCrash) return true;
    return VehicleIsGrounded() && velocity.z < -Bike.MaxReverseSpeedForCrash;
}

void BikeController::Crash() {
    _InCrash = true;
    ActionExtentions::SafeInvoke(OnCrashAction);
    BlockControl = true;
    // Undoes the rider's shift. ShiftCentreOfMass writes to the rigid body alone, so the COM
    // transform still holds the rest position.
    if (Engine::Transform* com = COM.Get()) RB()->SetCenterOfMass(com->LocalPosition());
}

// Measured against the mean normal under the grounded wheels, so a bike standing square on a
// banked road has a lean of 0. In the air, or when the normals cancel out, world up is used.
float BikeController::Lean() const {
    Vector3 normal = Vector3::up();
    if (VehicleIsGrounded()) {
        Vector3 sum;
        for (Wheel* wheel : {FrontWheel(), RearWheel()})
            if (wheel->IsGrounded()) sum += wheel->Hit.normal;
        if (sum.SqrMagnitude() > 0.0f) normal = sum.Normalized();
    }
    const Engine::Transform* t = GetTransform();
    return Vector3::SignedAngle(normal, t->Up(), t->Forward());
}

float BikeController::LeanTarget() const {
    // With the front wheel off the ground the rider's steering leans the bike; on the ground the
    // slide of the body does.
    const float factor = FrontWheel()->IsGrounded() ? Mathf::Clamp(VelocityAngle() / 5.0f, -1.0f, 1.0f) : -HorizontalControl();
    // A slide of 2.5 degrees gives a factor of 0.5, so a curve value of 30 asks for a 15 degree
    // lean; from 5 degrees of slide on it is the full 30. Steering is negated because right is
    // positive there while a positive lean is to the left.
    return Bike.SpeedRollAngle.Evaluate(CurrentSpeed()) * factor;
}

void BikeController::ApplyRiderInput(float dt) {
    const ICarControl* control = Control();
    // Tied to the front wheel alone, so the rider can also turn the bike during a wheelie. Full
    // steering adds 2 * 0.02 = 0.04 rad/s in a 0.02 s step with the defaults.
    AdditionalYawAngular = FrontWheel()->IsGrounded() ? 0.0f : Bike.MaxYawAngularInAir * dt * control->Horizontal();
    if (!VehicleIsGrounded()) {
        AdditionalPitchAngular = Bike.MaxPitchAngularInAir * dt * control->Pitch();
        return;
    }
    ShiftCentreOfMass(control->Pitch());
    AdditionalPitchAngular = 0;
}

// Starts from the COM rest position on each call, so shifts do not add up and zero pitch restores
// it. The pitch's sign picks the side; the height difference then takes the shift back. Leaning
// forward on level wheels puts the centre at FrontComPosition; with the front 0.5 m lower and a 1
// m limit it is halfway back, and at 1 m fully back, which stops pushing the bike over.
void BikeController::ShiftCentreOfMass(float pitch) {
    const Engine::Transform* com = COM.Get();
    if (!com) return;
    Vector3 centre = com->LocalPosition();
    const float rise = FrontWheel()->Position.y - RearWheel()->Position.y;  // m, front above rear
    // A zero height for the full shift shifts fully at any height difference, rather than by 0 / 0.
    const float maxRise = Bike.MaxHeightDiffWheelsForChangeCom;
    const float h = maxRise > 0.0f ? rise / maxRise : (rise > 0.0f ? 1.0f : rise < 0.0f ? -1.0f : 0.0f);
    if (pitch > 0.0f && FrontComPosition)
        centre = Vector3::Lerp(FrontComPosition->LocalPosition(), centre, Mathf::Clamp01(-h));
    else if (pitch < 0.0f && RearComPosition)
        centre = Vector3::Lerp(RearComPosition->LocalPosition(), centre, Mathf::Clamp01(h));
    RB()->SetCenterOfMass(centre);
}

void BikeController::Reverse(Vector3 velocity, float dt) {
    Wheel* rear = RearWheel();
    // The velocity is written directly below, so the motor merely has to get a standing wheel
    // turning.
    rear->SetMotorTorque(rear->RPM() == 0.0f ? ReverseCreepTorque : 0.0f);
    const float target = -(Bike.TargetReverseSpeed * Control()->BrakeReverse());  // m/s
    // Changes the forward part alone, keeping sideways and vertical motion; a 0.02 s step moves it
    // by at most 0.1 m/s.
    velocity.z = Engine::Blend::TowardsByStep(velocity.z, target, ReverseSpeedChange * dt);
    RB()->SetVelocity(GetTransform()->TransformDirection(velocity));
}

void BikeController::HoldLean(float lean, float target) {
    Engine::Rigidbody* rb = RB();
    const Engine::Transform* t = GetTransform();
    const Vector3 w = t->InverseTransformDirection(rb->AngularVelocity());  // rad/s, local
    const float error = target - lean;  // degrees
    // The curve is read by the size of the error and the sign is put back afterwards: lean 10 and
    // target 25 read it at 15 and roll positively, target 5 reads it at 5 and rolls negatively.
    const float roll = std::copysign(Bike.RollAngualrLimit.Evaluate(std::fabs(error)), error);  // rad/s
    // Roll is replaced while pitch and yaw keep their present rates plus the rider's share. The
    // extra yaw is about world up, so a leaning bike still turns around the vertical.
    rb->SetAngularVelocity(t->TransformDirection({w.x + AdditionalPitchAngular, w.y, roll}) +
                           Vector3::up() * AdditionalYawAngular);
}

void BikeController::LateUpdate() {
    if (!VehicleIsVisible()) return;
    if (Engine::Transform* handlebar = Handlebar.Get())
        handlebar->SetLocalRotation(HandlebarAwakeRotation * Quaternion::AngleAxis(CurrentSteerAngle, Vector3::up()));
    Wheel* front = FrontWheel();
    if (Engine::Transform* fork = FrontFork.Get(); fork && !front->IsDead()) {
        const Vector3 p = front->GetTransform()->InverseTransformPoint(front->Position);
        // Covers half the remaining gap per frame, 8 cm becoming 4, 2, then 1, which smooths
        // suspension jolts.
        fork->SetLocalPosition(Vector3::Lerp(fork->LocalPosition(), p + FrontForkAwakePosition, 0.5f));
    }
    Wheel* rear = RearWheel();
    Engine::Transform* fork = RearFork.Get();
    Engine::Transform* pivot = RearForkParent.Get();
    if (fork && pivot && !rear->IsDead()) {
        const Vector3 p = pivot->InverseTransformPoint(rear->Position);
        // Dropping p.x keeps the fork swinging up and down, without following the sideways wheel
        // shift made when leaning.
        const Quaternion target = Quaternion::LookRotation({0, -p.y, -p.z}, Vector3::up()) * RearForkAwakeLockRotation;
        fork->SetLocalRotation(Quaternion::Slerp(fork->LocalRotation(), target, 0.5f));
    }
}

void BikeController::ClearCrash() {
    BlockControl = false;
    _InCrash = false;
    // The next CrashTest then measures from standstill, which matches a body the car's reset has
    // just stopped.
    PrevVelocity = Vector3::zero();
}

void BikeController::ResetVehicle() {
    CarController::ResetVehicle();
    ClearCrash();
}

void BikeController::ResetVelocity() {
    CarController::ResetVelocity();
    ClearCrash();
}

void BikeController::ResetPosition(const Vector3& position) {
    CarController::ResetPosition(position);
    ClearCrash();
}

}  // namespace Orvik
