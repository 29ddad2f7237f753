/*
 * Turns the state of a physics wheel collider into slip, suspension, grip and brake values each
 * physics step, and into the pose of a visual wheel each visible frame. FixedUpdate reads the
 * pose, then the contact, and only then writes friction, brake and anti-roll force, since each
 * stage uses fields the earlier ones filled. Brake requests are only stored by their setters and
 * reach the collider in the next step, while motor torque and steering go through at once. Damage
 * bends the visual, DoDeath drops it, and RestoreObject undoes both with the parent and rotations
 * recorded in Awake.
 */
#include "orvik/GamePlay/Wheel.h"

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/GroundDetection/GroundConfig.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"
#include "orvik/GamePlay/GroundDetection/IGroundEntity.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Orvik {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

void Wheel::Awake() {
    Vehicle = GetComponentInParent<VehicleController>(true);
    if (!Vehicle) {
        Engine::Log::Error("[Wheel] Parents without CarController");
        Engine::Destroy(this);
        return;
    }
    WheelCollider = GetComponent<Engine::WheelCollider>();
    if (!WheelCollider) {
        Engine::Log::Error("[Wheel] " + GetSceneObject()->GetName() + " has no WheelCollider");
        Engine::Destroy(this);
        return;
    }
    WheelCollider->ConfigureVehicleSubsteps(SubstepSpeedThreshold, SubstepsBelowThreshold, SubstepsAboveThreshold);
    LocalPositionOnAwake = InitialPos = GetTransform()->LocalPosition();
    InitDamageObject();
    if (Engine::Transform* view = WheelView.Get()) {
        for (Engine::Transform* child : view->Children()) {
            ViewChilds.emplace_back(child);
            InitialChildRotations.emplace_back(Engine::Ref<Engine::Transform>(child), child->LocalRotation());
        }
        InitialParent = view->Parent();
    }
    SetCurrentGroundConfig(DefaultGroundConfig());
    Vehicle->AfterResetVehicleAction.Add({this, &Wheel::OnAfterResetVehicle});
    // The pose comes first because SuspensionPosAt needs LocalPosition. Setting both suspension
    // values alike keeps the starting height from counting as movement.
    ReadWorldPose();
    SuspensionPos = PrevSuspensionPos = SuspensionPosAt(LocalPosition.y);

    // Content with a zero extremum would divide by zero when the slips are normalised.
    if (!(WheelCollider->ForwardFriction().extremumSlip > 0.0f) || !(WheelCollider->SidewaysFriction().extremumSlip > 0.0f))
        Engine::Log::Warning("[Wheel] " + GetSceneObject()->GetName() +
                             ": a friction curve has no positive extremum slip; its normalised slip reads 0");
}

float Wheel::RPM() const { return WheelCollider ? WheelCollider->Rpm() : 0.0f; }
float Wheel::Radius() const { return WheelCollider ? WheelCollider->Radius() : 0.0f; }
bool Wheel::IsSteeringWheel() const { return !Mathf::IsApproximatelyZero(SteerPercent); }

// Measured against the asymptote of the curve, not the extremum that the normalised slips use.
// With an extremum of 0.4 and an asymptote of 0.8, a slip of 0.6 normalises to 1.5 and still does
// not count here.
bool Wheel::HasForwardSlip() const {
    return WheelCollider && CurrentForwardSlip > WheelCollider->ForwardFriction().asymptoteSlip;
}
bool Wheel::HasSideSlip() const {
    return WheelCollider && CurrentSidewaysSlip > WheelCollider->SidewaysFriction().asymptoteSlip;
}
float Wheel::CurrentMaxSlip() const { return Mathf::Max(CurrentForwardSlip, CurrentSidewaysSlip); }

std::shared_ptr<const GroundConfig> Wheel::DefaultGroundConfig() { return GroundDetection::GetDefaultGroundConfig(); }

void Wheel::SetCurrentGroundConfig(std::shared_ptr<const GroundConfig> config) {
    // Pointers are compared, so calling this every step is cheap, but a stiffness edited inside
    // the config in use is not picked up until another config has been set in between.
    if (config == _CurrentGroundConfig) return;
    _CurrentGroundConfig = std::move(config);
    if (_CurrentGroundConfig) GroundStiffness = _CurrentGroundConfig->WheelStiffness;
}

void Wheel::SetMotorTorque(float motorTorque, bool forceSetTroque) {
    if ((DriveWheel || forceSetTroque) && WheelCollider) WheelCollider->SetMotorTorque(motorTorque);
}

void Wheel::SetSteerAngle(float steerAngle) {
    // A SteerPercent of -0.5 turns a request of 30 degrees into -15.
    if (IsSteeringWheel() && WheelCollider) WheelCollider->SetSteerAngle(SteerPercent * steerAngle);
}

void Wheel::SetBrakeTorque(float brakeTorque) { CurrentBrakeTorque = MaxBrakeTorque * brakeTorque; }

// Shares CurrentBrakeTorque with SetBrakeTorque, so the later call before a physics step wins;
// releasing the hand brake also clears a pedal request made earlier.
void Wheel::SetHandBrake(bool handBrake) { CurrentBrakeTorque = handBrake && HandBrakeWheel ? MaxBrakeTorque : 0.0f; }

bool Wheel::ReadGroundHit(Engine::WheelHit& hit) const { return WheelCollider && WheelCollider->GetGroundHit(hit); }

bool Wheel::ReadGrounded() const { return WheelCollider && WheelCollider->IsGrounded(); }

void Wheel::ReadWorldPose() {
    if (!WheelCollider) return;
    WheelCollider->GetWorldPose(Position, Rotation);
    LocalPosition = GetTransform()->InverseTransformPoint(Position);
}

// The wheel centre hangs at c - d when extended and sits at c when compressed. With c = 0 and d =
// 0.2, a localY of -0.05 gives 0.75. Callers must have a WheelCollider.
float Wheel::SuspensionPosAt(float localY) const {
    const float c = WheelCollider->Center().y;
    const float d = WheelCollider->SuspensionDistance();
    return Mathf::InverseLerp(c - d, c, localY);
}

void Wheel::FixedUpdate() {
    if (!WheelCollider) return;
    ReadWorldPose();
    UpdateContact(ReadGroundHit(Hit));
    UpdateFriction();
    const float dt = Engine::Time::FixedDeltaTime();
    UpdateBrake(dt);
    ApplyAntiRoll();
}

void Wheel::UpdateContact(bool grounded) {
    const float dt = Engine::Time::FixedDeltaTime();
    float targetTemperature = 0.0f;
    if (grounded) {
        // Averaging with the previous value halves the gap each step: a steady slip of 0.8 reads
        // 0.4, 0.6, 0.7 from rest. The smoothing therefore depends on the number of steps, not on
        // time.
        CurrentForwardSlip = (CurrentForwardSlip + std::fabs(Hit.forwardSlip)) * 0.5f;
        CurrentSidewaysSlip = (CurrentSidewaysSlip + std::fabs(Hit.sidewaysSlip)) * 0.5f;
        HitPoint = Hit.point;
        const float forwardExtremum = WheelCollider->ForwardFriction().extremumSlip;
        const float sidewaysExtremum = WheelCollider->SidewaysFriction().extremumSlip;
        ForwardSlipNormalized = forwardExtremum > 0.0f ? CurrentForwardSlip / forwardExtremum : 0.0f;
        SidewaysSlipNormalized = sidewaysExtremum > 0.0f ? CurrentSidewaysSlip / sidewaysExtremum : 0.0f;
        SlipNormalized = Mathf::Max(ForwardSlipNormalized, SidewaysSlipNormalized);

        const Engine::Collider* ground = Hit.GetCollider();
        // Without a ground detection in the scene the lookup would log every step for every wheel;
        // the default config below already reports that case once.
        const IGroundEntity* entity = ground && GroundDetection::Instance()
                                          ? GroundDetection::GetGroundEntity(ground->GetSceneObject())
                                          : nullptr;
        std::shared_ptr<const GroundConfig> config = entity ? entity->GetGroundConfig(Hit.point) : DefaultGroundConfig();
        // Must follow the slip update above, as both tests read the smoothed values.
        if (HasForwardSlip() || HasSideSlip()) targetTemperature = 1.0f;
        SetCurrentGroundConfig(std::move(config));

        PrevSuspensionPos = SuspensionPos;
        SuspensionPos = SuspensionPosAt(LocalPosition.y);
        SuspensionPosDiff = SuspensionPos - PrevSuspensionPos;
    } else {
        ZeroSlips();
        SetCurrentGroundConfig(DefaultGroundConfig());
        // In the air the suspension counts as fully extended, so landing at 0.6 gives a
        // SuspensionPosDiff of 0.6 in that step. HitPoint keeps the last contact.
        SuspensionPos = PrevSuspensionPos = SuspensionPosDiff = 0.0f;
    }
    // At 0.1 per second a cold wheel needs ten seconds of slipping to reach 1, and cools at the
    // same rate.
    WheelTemperature = Mathf::MoveTowards(WheelTemperature, targetTemperature, TemperatureChangeSpeed * dt);
}

void Wheel::UpdateFriction() {
    Engine::WheelFrictionCurve forward = WheelCollider->ForwardFriction();
    // The stiffness is replaced, not multiplied, so running this every step does not accumulate.
    forward.stiffness = GroundStiffness;
    WheelCollider->SetForwardFriction(forward);
    // Side grip is untouched up to a normalised forward slip of 1, then falls linearly to 30 % at
    // 2 and beyond; at 1.5 the factor is 0.3 + 0.7 * 0.5 = 0.65.
    Engine::WheelFrictionCurve sideways = WheelCollider->SidewaysFriction();
    // A wheel that spins or locks loses most of its side grip, which is what lets a car slide.
    sideways.stiffness = GroundStiffness * (0.3f + 0.7f * Mathf::Clamp01(2.0f - ForwardSlipNormalized));
    WheelCollider->SetSidewaysFriction(sideways);
}

// Only a rising torque is eased; a lower request applies at once. The collider's own torque serves
// as the memory between steps. From 0 towards 3000 with BrakeSpeed 2 and a 0.02 s step, the share
// is 0.04, giving 120 and then 235.2.
void Wheel::UpdateBrake(float deltaTime) {
    const float present = WheelCollider->BrakeTorque();
    const float torque = CurrentBrakeTorque > present
                             ? present + (CurrentBrakeTorque - present) * Mathf::Clamp01(BrakeSpeed * deltaTime)
                             : CurrentBrakeTorque;
    WheelCollider->SetBrakeTorque(torque);
}

// Each wheel pushes only its own corner, so an axle is balanced when both wheels name each other
// as partner. Positions 0.7 and 0.5 with AntiRollBar 1 and a 1200 kg body give 0.2 * 3 * 1200 =
// 720 N upwards here, and a grounded partner with the same settings gets 720 N downwards.
void Wheel::ApplyAntiRoll() {
    Wheel* partner = AntiRollWheel.Get();
    if (!partner || !IsGrounded()) return;
    Engine::Rigidbody* body = WheelCollider->AttachedRigidbody();
    if (!body) return;
    const Engine::Transform* t = GetTransform();
    const float push = (SuspensionPos - partner->SuspensionPos) * AntiRollBar * 3.0f * body->Mass();  // N
    body->AddForceAtPosition(t->Up() * push, t->Position(), Engine::ForceMode::Force);
}

void Wheel::AdvanceRotateAngle(float deltaTime) {
    // Kept within one turn so that a long drive does not eat the float's precision.
    CurrentRotateAngle = Mathf::Repeat(CurrentRotateAngle + RPM() * deltaTime * 6.28f, 360.0f);
}

void Wheel::LateUpdate() {
    VehicleController* vehicle = Vehicle.Get();
    Engine::Transform* view = WheelView.Get();
    // Off screen neither the pose nor the spin advances; physics does not read the visual, so only
    // the picture pauses.
    if (!vehicle || !WheelCollider || !vehicle->VehicleIsVisible()) return;
    ReadWorldPose();
    AdvanceRotateAngle(Engine::Time::DeltaTime());
    if (!view) return;
    // Closes 30 % of the gap per frame, which softens suspension jolts: 0.1 m off becomes 0.07,
    // then 0.049.
    view->SetLocalPosition(view->LocalPosition() + (LocalPosition - view->LocalPosition()) * 0.3f);
    // The rightmost rotation applies first: spin about the axle, then steer, then tilt. Keeping
    // the spin out of this product lets the hub reuse it.
    const Quaternion tiltAndSteer = Quaternion::AngleAxis(TiltAngle(), Vector3::forward()) *
                                    Quaternion::AngleAxis(WheelCollider->SteerAngle(), Vector3::up());
    view->SetLocalRotation(tiltAndSteer * Quaternion::AngleAxis(CurrentRotateAngle, Vector3::right()));
    if (Engine::Transform* hub = WheelHub.Get()) hub->SetLocalPositionAndRotation(view->LocalPosition(), tiltAndSteer);
}

float Wheel::TiltAngle() const {
    const Wheel* partner = AntiRollWheel.Get();
    const float ownX = GetTransform()->LocalPosition().x;
    // Swapping the operands by side gives two mutual partners the same angle, as on a solid axle.
    // Left 0.4, right 0.8 and a maximum of 10 degrees give 2 degrees on both.
    if (DependentSuspension && partner) {
        const float difference = ownX < partner->GetTransform()->LocalPosition().x
                                     ? partner->SuspensionPos - SuspensionPos
                                     : SuspensionPos - partner->SuspensionPos;
        return MaxSuspensionWheelAngle * difference * 0.5f;
    }
    // Upright at half travel. A position of 0.8 with a maximum of 10 degrees gives 3, mirrored to
    // -3 for a wheel at negative x.
    const float tilt = (SuspensionPos - 0.5f) * MaxSuspensionWheelAngle;
    return ownX < 0.0f ? -tilt : tilt;
}

void Wheel::SetDamage(float damage) {
    const float d = GetClampedDamage(damage);
    MoveableDO::SetDamage(d);
    // A dead wheel still bends: its loose visual shows every later hit.
    const float bend = InitHealth > 0.0f ? MaxVisualDamageAngle * d / InitHealth : 0.0f;  // degrees
    const Quaternion turn = Quaternion::AngleAxis(bend, Vector3::up());
    // The turn is added to the current rotation, so bends from successive hits add up until
    // RestoreObject. With a health of 100, a hit of 20 adds 1 degree at the default angle.
    for (const auto& child : ViewChilds)
        if (Engine::Transform* c = child.Get()) c->SetLocalRotation(c->LocalRotation() * turn);
}

void Wheel::ZeroSlips() {
    CurrentForwardSlip = CurrentSidewaysSlip = SlipNormalized = 0.0f;
    ForwardSlipNormalized = SidewaysSlipNormalized = 0.0f;
}

Engine::SceneObject* Wheel::WheelViewObject() const {
    Engine::Transform* view = WheelView.Get();
    return view ? view->GetSceneObject() : nullptr;
}

void Wheel::DoDeath() {
    // A lost wheel reports no slip, so it neither blocks up-shifts nor cuts torque through traction control.
    ZeroSlips();
    Hit = Engine::WheelHit{};
    // Stops the per-step and per-frame updates, so LateUpdate no longer moves the visual that
    // physics is about to take over.
    SetEnabled(false);
    if (WheelCollider) WheelCollider->SetEnabled(false);
    Engine::SceneObject* view = WheelViewObject();
    if (!view) return;
    view->GetTransform()->SetParent(nullptr, true);
    if (auto* collider = view->GetComponentInChildren<Engine::MeshCollider>(true)) collider->SetEnabled(true);
    auto* body = view->AddComponent<Engine::Rigidbody>();
    if (body && WheelCollider) body->SetMass(WheelCollider->Mass());
}

void Wheel::RestoreObject() {
    MoveableDO::RestoreObject();
    for (const auto& [child, rotation] : InitialChildRotations)
        if (Engine::Transform* c = child.Get()) c->SetLocalRotation(rotation);
    // Runs for wheels that were never lost too: they already have their parent and find no loose
    // body to destroy.
    SetEnabled(true);
    if (WheelCollider) {
        WheelCollider->SetEnabled(true);
        WheelCollider->ConfigureVehicleSubsteps(SubstepSpeedThreshold, SubstepsBelowThreshold, SubstepsAboveThreshold);
    }
    Engine::SceneObject* view = WheelViewObject();
    if (!view) return;
    // The world pose is kept, so a dropped visual starts from where it lies and LateUpdate eases
    // it back to the wheel.
    view->GetTransform()->SetParent(InitialParent.Get(), true);
    if (auto* collider = view->GetComponentInChildren<Engine::MeshCollider>(true)) collider->SetEnabled(false);
    if (auto* body = view->GetComponent<Engine::Rigidbody>()) Engine::Destroy(body);
}

void Wheel::OnAfterResetVehicle() {
    // Slip from before the reset would otherwise linger in the running average and fade only by
    // halves.
    ZeroSlips();
    SetCurrentGroundConfig(DefaultGroundConfig());
}

}  // namespace Orvik
