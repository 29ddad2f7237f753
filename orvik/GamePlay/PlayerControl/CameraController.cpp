/*
 * Drives a car-following camera built from nested transforms: this object is the pivot on the car,
 * the yaw and pitch transforms turn the view, and the camera parent holds the preset's offset.
 * Binding a car restores the player's stored preset and snaps the rig to it; later preset or
 * trailer changes blend there in a routine. LateUpdate picks the wanted angles, turns and places
 * the pivot, then pulls the camera in front of obstacles or adds shake and g-force. LocalCameraPos
 * and RayDistance link the two paths: the snap and the blend write them, and the obstacle check
 * reads them.
 */
#include "orvik/GamePlay/PlayerControl/CameraController.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

namespace {

using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector3;

constexpr float RayStartOffset = 0.2f;         // metres of the obstacle ray skipped next to the pivot
constexpr float MovingSpeed = 1.0f;            // m/s; slower, the view's automatic yaw holds
constexpr float MovingSqrFlatSpeed = 0.1f;     // m²/s², squared horizontal speed below which the car counts as standing
constexpr float TiltFreeGroundAngle = 30.0f;   // degrees of ground slope that leave the view level
constexpr float FullTiltGroundAngle = 90.0f;   // degrees of ground slope that tilt the view fully
constexpr float FullForwardSpeed = 100.0f;     // m/s at which the pivot leads by the whole VelocityMultiplier
constexpr float ReachedSqrDistance = 1e-10f;   // m², squared distance that counts as arrived
// The dot of two unit quaternions is the cosine of half the angle between them, so this accepts
// about 0.16 degrees of difference.
constexpr float ReachedRotationDot = 0.999999f;

Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

// --- creation and binding

void CameraController::Awake() {
    // A missing transform or an empty preset list disables the component before anything is posed.
    // Otherwise Init runs on each preset before UpdateActiveCamera asks the first one for its
    // pose.
    const std::string& name = GetSceneObject()->GetName();
    if (!HorizontalRotation || !VerticalRotation || !CameraParentTransform) {
        Engine::Log::Error("[" + name + "] CameraController without its rotation and camera parent transforms");
        SetEnabled(false);
        return;
    }
    if (CameraPresets.empty()) {
        Engine::Log::Error("[" + name + "] CameraController without camera presets");
        SetEnabled(false);
        return;
    }
    for (CameraPreset& preset : CameraPresets) preset.Init();
    // No car is bound yet, so no preset is skipped here and the player's stored choice stays
    // untouched until a binding reads it.
    ActivePresetIndex = 0;
    UpdateActiveCamera(true);
}

void CameraController::Start() {
    InitializePlayer::Start();
    // _subscribedInput both prevents a second subscription and remembers which input holds the
    // handler, so OnDestroy removes it from that object even if UserControl has changed by then.
    if (CarControllerInput* input = UserControl.Get(); input && !_subscribedInput) {
        input->OnChangeViewAction.Add({this, &CameraController::SetNextCamera});
        _subscribedInput = input;
    }
}

void CameraController::OnDestroy() {
    if (CarControllerInput* input = _subscribedInput.Get()) input->OnChangeViewAction.Remove({this, &CameraController::SetNextCamera});
    _subscribedInput = nullptr;
    UnsubscribeCar();
}

// Rebinding first drops the handlers on the previous car, so that its trailer and reset events no
// longer move this camera. When the base binds something that is not a car, the result is returned
// without touching the rig.
bool CameraController::Initialize(VehicleController* vehicle) {
    UnsubscribeCar();
    InitializePlayer::Initialize(vehicle);
    CarController* car = Car();
    if (!IsInitialized() || !car) return IsInitialized();
    // Zero means that no target point is cached. Without this, a rebind within one frame would
    // place the pivot at the previous car's point.
    CurrentFrame = 0;
    SubscribeCar(car);
    TargetHorizontalRotation = 0.0f;
    TargetVerticalRotation = 0.0f;
    if (Engine::Transform* yaw = HorizontalRotation.Get()) yaw->SetLocalRotation(Quaternion::identity());
    if (Engine::Transform* pitch = VerticalRotation.Get()) pitch->SetLocalRotation(Quaternion::identity());
    // The preset is settled before the pivot goes to the car: the target point depends on it.
    if (!CameraPresets.empty()) {
        const int count = static_cast<int>(CameraPresets.size());
        const int stored = Engine::KeyValueStore::Instance().GetInt(PreferenceKey(), 0);
        // The double modulo keeps the index in range for any stored value: with three presets, 4
        // becomes 1 and -1 becomes 2.
        ActivePresetIndex = ((stored % count) + count) % count;  // a list that shrank since
        // A first-person preset can be active only if the car has a first-person position. A
        // replacement is stored as the player's choice, and the sideways shift of the looking-back
        // view is cleared because another preset may not use it.
        if (const int usable = FirstUsablePreset(ActivePresetIndex); usable != ActivePresetIndex) {
            ActivePresetIndex = usable;
            LimitedHorizontalRotation = 0.0f;
            if (Engine::Transform* yaw = HorizontalRotation.Get()) yaw->SetLocalPosition(Vector3::zero());
            StorePresetIndex();
        }
    }
    GetTransform()->SetPositionAndRotation(TargetPoint(), car->GetTransform()->Rotation());
    UpdateActiveCamera(true);
    return IsInitialized();
}

void CameraController::Uninitialize() {
    UnsubscribeCar();
    InitializePlayer::Uninitialize();
}

void CameraController::SubscribeCar(CarController* car) {
    // The cast selects the overload without parameters, since the event passes none.
    // UnsubscribeCar has to build the same delegate for the removal to find it.
    car->OnConnectTrailer.Add(
        Engine::Delegate<void()>(this, static_cast<void (CameraController::*)()>(&CameraController::SoftMoveCamera)));
    car->AfterResetVehicleAction.Add({this, &CameraController::OnResetCar});
    _subscribedCar = car;
}

// Works from the car that was subscribed, not from Car(), which may already name another one.
// Calling it with nothing subscribed does nothing.
void CameraController::UnsubscribeCar() {
    if (CarController* car = _subscribedCar.Get()) {
        car->OnConnectTrailer.Remove(
            Engine::Delegate<void()>(this, static_cast<void (CameraController::*)()>(&CameraController::SoftMoveCamera)));
        car->AfterResetVehicleAction.Remove({this, &CameraController::OnResetCar});
    }
    _subscribedCar = nullptr;
}

// --- presets

CameraPreset* CameraController::ActivePreset() {
    if (ActivePresetIndex < 0 || ActivePresetIndex >= static_cast<int>(CameraPresets.size())) return nullptr;
    return &CameraPresets[static_cast<size_t>(ActivePresetIndex)];
}

// Differs from IsUsable when no car is bound: this is false then, because callers go on to read
// the car's first-person transform, while IsUsable lets the preset pass.
bool CameraController::IsFirstPersonOnCar(const CameraPreset& preset) const {
    const CarController* car = Car();
    return preset.IsFirstPerson && car && car->FirstPersonCameraPos;
}

bool CameraController::IsUsable(const CameraPreset& preset) const {
    const CarController* car = Car();
    return !preset.IsFirstPerson || !car || car->FirstPersonCameraPos;
}

// Searches forwards with wrap-around and includes the starting index. If no preset is usable it
// returns that index unchanged, and UpdateActiveCamera relies on this to avoid switching for ever.
int CameraController::FirstUsablePreset(int from) const {
    const int count = static_cast<int>(CameraPresets.size());
    for (int i = 0; i < count; ++i) {
        const int index = (from + i) % count;
        if (IsUsable(CameraPresets[static_cast<size_t>(index)])) return index;
    }
    return from;
}

// One key per player index, so that players sharing a machine keep separate choices.
std::string CameraController::PreferenceKey() const { return PreferenceKeyPrefix + std::to_string(PlayerIndex); }

void CameraController::StorePresetIndex() const { Engine::KeyValueStore::Instance().SetInt(PreferenceKey(), ActivePresetIndex); }

// A connected trailer adds its own size, so a car of size 4 pulling one of size 6 asks the preset
// for its pose at size 10.
float CameraController::TargetSize() const {
    const CarController* car = Car();
    if (!car) return 0.0f;
    const VehicleController* trailer = car->ConnectedTrailer();
    return car->Size() + (trailer ? trailer->Size() : 0.0f);
}

// With false this only swaps out a preset the car cannot use; with true it also snaps the camera
// to the preset's pose. A swap goes through SetNextCamera, so it blends instead of snapping.
void CameraController::UpdateActiveCamera(bool fastCameraRotation) {
    CameraPreset* preset = ActivePreset();
    if (!preset) return;
    if (!IsUsable(*preset) && FirstUsablePreset(ActivePresetIndex) != ActivePresetIndex) {
        SetNextCamera();
        return;
    }
    if (!fastCameraRotation) return;
    if (preset->EnableRotation) {
        TargetHorizontalRotation = 0.0f;
        TargetVerticalRotation = 0.0f;
        if (Engine::Transform* yaw = HorizontalRotation.Get()) yaw->SetLocalRotation(Quaternion::identity());
        if (Engine::Transform* pitch = VerticalRotation.Get()) pitch->SetLocalRotation(Quaternion::identity());
    }
    const float size = TargetSize();
    LocalCameraPos = preset->GetLocalPosition(size);
    // Zero makes the ray length in CheckObstacles negative, so a snapped first-person view casts
    // no obstacle ray.
    RayDistance = preset->IsFirstPerson ? 0.0f : LocalCameraPos.Magnitude();
    if (Engine::Transform* parent = CameraParentTransform.Get())
        parent->SetLocalPositionAndRotation(LocalCameraPos, preset->GetLocalRotation(size));
}

void CameraController::SetNextCamera() {
    if (CameraPresets.empty()) return;
    const int count = static_cast<int>(CameraPresets.size());
    // The search starts one past the active preset and wraps: with three presets and index 2
    // active, it starts at 0.
    ActivePresetIndex = FirstUsablePreset((ActivePresetIndex + 1 + count) % count);
    LimitedHorizontalRotation = 0.0f;
    if (Engine::Transform* yaw = HorizontalRotation.Get()) yaw->SetLocalPosition(Vector3::zero());
    StorePresetIndex();
    SoftMoveCamera(true);
}

void CameraController::SoftMoveCamera() { SoftMoveCamera(false); }

void CameraController::SoftMoveCamera(bool needCheckObstacles) {
    // This may itself switch presets and start a move. The check below then stops that move, so
    // only one routine writes the camera parent's pose.
    UpdateActiveCamera(false);
    if (_softMove.IsRunning()) StopRoutine(_softMove);
    _softMove = StartRoutine(DoSoftMoveCamera(needCheckObstacles));
}

// The move keeps its own pose from frame to frame: the transform also carries the shake and the
// g-force offset, and reading those back would keep it from ever arriving.
Engine::Routine CameraController::DoSoftMoveCamera(bool needCheckObstacles) {
    const CameraPreset* preset = ActivePreset();
    Engine::Transform* parent = CameraParentTransform.Get();
    if (!preset || !parent) co_return;
    // The goal is read once. A change of trailer or preset therefore needs a new SoftMoveCamera
    // call, which restarts the move from the current pose.
    const float size = TargetSize();
    const Vector3 targetPosition = preset->GetLocalPosition(size);
    const Quaternion targetRotation = preset->GetLocalRotation(size);
    Vector3 position = parent->LocalPosition();
    Quaternion rotation = parent->LocalRotation();
    for (;;) {
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation. The position counts as arrived within 0.01 mm.
        if ((position - targetPosition).SqrMagnitude() < ReachedSqrDistance &&
            std::fabs(Quaternion::Dot(rotation, targetRotation)) > ReachedRotationDot) {
            RayDistance = position.Magnitude() + DistanceToObstacle;
            co_return;
        }
        // Clamped so that a long frame lands on the goal instead of passing it.
        const float t = Mathf::Clamp01(Engine::Time::DeltaTime() * ChangeCameraSpeed);
        position = Vector3::Lerp(position, targetPosition, t);
        rotation = Quaternion::Lerp(rotation, targetRotation, t);
        parent = CameraParentTransform.Get();
        if (!parent) co_return;
        parent->SetLocalPositionAndRotation(position, rotation);
        // CheckObstacles rebuilds the camera from LocalCameraPos when the way is free, so it must
        // hold this frame's blended position or the camera would jump back to the old one.
        LocalCameraPos = position;
        RayDistance = position.Magnitude() + DistanceToObstacle;
        if (!needCheckObstacles || !CheckObstacles()) ApplyGForce();
        co_await Engine::WaitForEndOfFrame{};
    }
}

// --- every step

Engine::Vector3 CameraController::TargetPoint() {
    CarController* car = Car();
    if (!car || !car->RB()) return GetTransform()->Position();
    const long frame = Engine::Time::FrameCount();
    if (CurrentFrame != 0 && CurrentFrame == frame) return _targetPoint;
    CurrentFrame = frame;
    const CameraPreset* preset = ActivePreset();
    if (preset && IsFirstPersonOnCar(*preset)) {
        _targetPoint = car->FirstPersonCameraPos->Position();
    } else {
        _targetPoint = car->GetTransform()->TransformPoint(car->Bounds().center);
    }
    return _targetPoint;
}

void CameraController::FixedUpdate() {
    const CarController* car = Car();
    const CameraPreset* preset = ActivePreset();
    if (!car || !preset) return;
    const float speed = car->CurrentSpeed();
    // Smooths the speed gained per physics step. Going from 10 to 10.5 m/s with a GForceLerp of
    // 0.1 moves a settled value from 0 to 0.05. It is not divided by the step length, so a
    // different physics step changes the strength of the g-force offset.
    CarSpeedDelta = Mathf::Lerp(CarSpeedDelta, speed - PrevCarSpeed, Mathf::Clamp01(preset->GForceLerp));
    PrevCarSpeed = speed;
}

void CameraController::LateUpdate() {
    CarController* car = Car();
    CameraPreset* preset = ActivePreset();
    if (!car || !car->RB() || !preset) return;
    // A preset without rotation keeps this identity target, so its pivot stays aligned with the
    // world while the zeroed angles let TurnView bring the view back to centre.
    Quaternion pivotTarget = Quaternion::identity();
    if (preset->EnableRotation) {
        UpdateViewTargets(*preset, *car);
        pivotTarget = PivotTargetRotation(*preset, *car);
    } else {
        TargetHorizontalRotation = 0.0f;
        TargetVerticalRotation = 0.0f;
    }
    Engine::Transform* pivot = GetTransform();
    pivot->SetRotation(Quaternion::Lerp(pivot->Rotation(), pivotTarget, preset->SetRotationSpeed * Engine::Time::DeltaTime()));
    TurnView(*preset);
    PlacePivot(*preset, *car);
    // A running soft move places the camera itself, so this step stays out of its way.
    // UpdateEffects comes afterwards, which means a new shake offset shows from the next obstacle
    // check on.
    if (!_softMove.IsRunning() && !CheckObstacles()) ApplyGForce();
    UpdateEffects();
}

void CameraController::UpdateViewTargets(const CameraPreset& preset, const CarController& car) {
    const Vector3 flatVelocity = Flat(car.RB()->Velocity());
    const Engine::Vector2 delta = UserControl ? UserControl->ViewDelta() : Engine::Vector2{};
    if (ManualRotation) {
        // Once the hold has run out, a new manual turn starts from straight ahead and not from the
        // automatic yaw, which may be 180 degrees in reverse.
        if (TimerAfterMouseMove <= 0.0f) {
            TargetHorizontalRotation = 0.0f;
            TargetVerticalRotation = 0.0f;
        }
        TargetVerticalRotation -= delta.y;
        TargetHorizontalRotation += delta.x;
        TimerAfterMouseMove = DellayAfterMouseMove;
        TargetVerticalRotation = Mathf::Clamp(TargetVerticalRotation, preset.MinVerticalAngle, preset.MaxVerticalAngle);
        return;
    }
    if (TimerAfterMouseMove > 0.0f) {
        // A manual turn holds while the car stands, and wears off only as it drives.
        if (car.CurrentSpeed() > MovingSpeed) TimerAfterMouseMove -= Engine::Time::DeltaTime();
        return;
    }
    // The threshold is about 0.32 m/s. Between that and MovingSpeed neither branch below writes
    // the yaw in a forward gear, so it holds its last value; standing or airborne, it returns to
    // zero.
    if (flatVelocity.SqrMagnitude() > MovingSqrFlatSpeed && car.VehicleIsGrounded()) {
        if (car.CurrentGear() < 0) {
            // Looking back over the shoulder away from the driver's side.
            const bool driverOnRight = IsFirstPersonOnCar(preset) && car.FirstPersonCameraPos->LocalPosition().x > 0.0f;
            TargetHorizontalRotation = driverOnRight ? -180.0f : 180.0f;
        } else if (car.CurrentSpeed() > MovingSpeed) {
            // Part of the slide, and the whole of it once the car moves backwards.
            const float a = car.VelocityAngle(), m = preset.AdditionalRotationMultiplier;
            // With a multiplier of 0.5, a slide of 60 degrees turns the view by 30. At 120 degrees
            // a third of the remainder is added, 60 + 20 = 80, and at 180 the full angle is
            // reached without a jump.
            TargetHorizontalRotation = a * m + (a - a * m) * Mathf::Clamp01((std::fabs(a) - 90.0f) / 90.0f);
        }
    } else {
        TargetHorizontalRotation = 0.0f;
    }
    TargetVerticalRotation = 0.0f;
}

Engine::Quaternion CameraController::PivotTargetRotation(const CameraPreset& preset, const CarController& car) const {
    if (IsFirstPersonOnCar(preset)) return car.FirstPersonCameraPos->Rotation();
    const Engine::Transform& body = *car.GetTransform();
    if (preset.OnlyYRotation) return Quaternion::LookRotation(Flat(body.Forward()));
    const Vector3 velocity = car.RB()->Velocity();
    // In the air the view follows the flight path instead of the tumbling body. The horizontal
    // speed test keeps a nearly vertical fall from setting the look direction.
    if (!car.VehicleIsGrounded() && car.CurrentSpeed() > MovingSpeed && Flat(velocity).SqrMagnitude() > MovingSqrFlatSpeed)
        return Quaternion::LookRotation(velocity);
    Vector3 normal;
    int grounded = 0;
    for (const auto& wheel : car.Wheels) {
        if (const Wheel* w = wheel.Get(); w && w->IsGrounded()) {
            normal += w->GetHit().normal;
            ++grounded;
        }
    }
    normal = grounded > 0 ? normal / static_cast<float>(grounded) : Vector3::up();
    // Opposing wheel normals can cancel out, which would leave no direction to measure the slope
    // from.
    if (normal.SqrMagnitude() < 1e-12f) normal = Vector3::up();
    const float slope = Vector3::Angle(normal, Vector3::up());  // degrees
    // A slope of 60 degrees gives (60 - 30) / 60 = 0.5, so the view's up direction goes half the
    // way towards the ground normal.
    const float tilt = Mathf::InverseLerp(TiltFreeGroundAngle, FullTiltGroundAngle, slope);
    return Quaternion::LookRotation(body.Forward(), Vector3::Lerp(Vector3::up(), normal, tilt));
}

// The view's own turns run on real time, so the driver can look round during slow motion.
void CameraController::TurnView(const CameraPreset& preset) {
    const float share = Engine::Time::UnscaledDeltaTime() * preset.SetRotationSpeed;
    if (Engine::Transform* yaw = HorizontalRotation.Get()) {
        // First person turns a plain angle, so the head stays within the limit and passes through
        // the front instead of taking the shortest way round. Other views blend rotations and may
        // turn full circle.
        if (preset.IsFirstPerson) {
            const float limit = std::fabs(preset.LookingBackLimitAngle);
            if (std::fabs(TargetHorizontalRotation) != limit)
                LimitedHorizontalRotation = Mathf::Lerp(LimitedHorizontalRotation, Mathf::Clamp(TargetHorizontalRotation, -limit, limit), share);
            yaw->SetLocalRotation(Quaternion::AngleAxis(LimitedHorizontalRotation, Vector3::up()));
            // The head slides sideways in proportion to the turn: with a limit of 120 and an
            // offset of 0.3, a yaw of -60 shifts it by -0.15. A zero limit would divide by zero,
            // hence the test.
            const float shift = limit > 0.0f ? preset.LookingBackXOffset * LimitedHorizontalRotation / limit : 0.0f;
            yaw->SetLocalPosition({shift, 0.0f, 0.0f});
        } else {
            yaw->SetLocalRotation(Quaternion::Lerp(yaw->LocalRotation(), Quaternion::Euler(0.0f, TargetHorizontalRotation, 0.0f), share));
        }
    }
    if (Engine::Transform* pitch = VerticalRotation.Get())
        pitch->SetLocalRotation(Quaternion::Lerp(pitch->LocalRotation(), Quaternion::Euler(TargetVerticalRotation, 0.0f, 0.0f), share));
}

void CameraController::PlacePivot(const CameraPreset& preset, const CarController& car) {
    Vector3 position = TargetPoint();
    if (preset.VelocityMultiplier > 0.0f)
        position += car.GetTransform()->Forward() * (preset.VelocityMultiplier * Mathf::Clamp01(car.CurrentSpeed() / FullForwardSpeed));
    GetTransform()->SetPosition(position);
}

// Returns true when an obstacle has set the camera's position, and callers then leave out the
// g-force offset so that it cannot push the camera into the obstacle.
bool CameraController::CheckObstacles() {
    Engine::Transform* parent = CameraParentTransform.Get();
    if (!parent) return false;
    Hit = {};
    const CameraPreset* preset = ActivePreset();
    if (preset && preset->CheckObstacles) {
        const Vector3 pivot = GetTransform()->Position();
        const Vector3 offset = parent->Position() - pivot;
        const float length = offset.Magnitude();
        // The length comes from the wanted distance and not from the camera's present offset,
        // because an earlier call may have left the camera pulled in, and a short ray would miss
        // the obstacle that is still there.
        const float rayLength = RayDistance - RayStartOffset;
        if (length >= 0.00001f && rayLength > 0.0f) {
            const Vector3 direction = offset / length;
            const int count = Engine::Physics::RaycastNonAlloc(pivot + direction * RayStartOffset, direction, Hits, rayLength, ObstacleMask);
            const Engine::RaycastHit* nearest = nullptr;
            // The nearest hit is searched for here, so the order in which the hits arrive does not
            // matter.
            for (int i = 0; i < count; ++i) {
                const Engine::RaycastHit& h = Hits[static_cast<size_t>(i)];
                // What moves (the car itself, a loose part, a crate) never pushes the camera about.
                const Engine::Collider* collider = h.GetCollider();
                if (!collider || collider->IsTrigger() || h.GetRigidbody()) continue;
                if (!nearest || h.distance < nearest->distance) nearest = &h;
            }
            if (nearest) {
                Hit = *nearest;
                const Vector3 toPivot = pivot - Hit.point;
                const float distance = toPivot.Magnitude();
                // Backs off from the hit towards the pivot. With DistanceToObstacle at 0.5 and a
                // hit 4 m away, the camera moves an eighth of the way back and ends 3.5 m from the
                // pivot; a hit closer than the margin puts it on the pivot.
                parent->SetPosition(distance <= DistanceToObstacle ? pivot : Hit.point + toPivot * (DistanceToObstacle / distance));
                return true;
            }
        }
    }
    // Rewrites the whole local position, which also removes the last frame's g-force offset.
    // ApplyGForce subtracts from what it finds, so without this its offset would add up frame
    // after frame.
    parent->SetLocalPosition(LocalCameraPos + CurrentShakeCameraPos);
    return false;
}

void CameraController::ApplyGForce() {
    const CameraPreset* preset = ActivePreset();
    Engine::Transform* parent = CameraParentTransform.Get();
    if (!preset || !preset->EnableGForceOffset || !parent) return;
    Vector3 local = parent->LocalPosition();
    // Gaining speed moves the camera back and braking moves it forwards, because the delta is
    // negative then. A delta of 0.05 with a multiplier of 2 gives 0.1 m.
    local.z -= CarSpeedDelta * (CarSpeedDelta > 0.0f ? preset->AccelerationGForceMultiplier : preset->BrakeGForceMultiplier);
    parent->SetLocalPosition(local);
}

void CameraController::UpdateEffects() {
    const CameraPreset* preset = ActivePreset();
    if (!preset) return;
    if (!preset->EnableShake) {
        CurrentShakeCameraPos = Vector3::zero();
        return;
    }
    const CarController* car = Car();
    const float speed = car ? car->CurrentSpeed() : 0.0f;
    // The share scales both the reach and the pace of the shake. With a range of 10 to 50 m/s, a
    // speed of 30 gives half of each.
    float share = Mathf::InverseLerp(preset->MinSpeedForStartShake, preset->MaxSpeedForMaxShake, speed);
    if (speed < preset->MinSpeedForStartShake) {
        // The offset comes home at full speed.
        TargetShakeCameraPos = Vector3::zero();
        share = 1.0f;
    } else if ((CurrentShakeCameraPos - TargetShakeCameraPos).SqrMagnitude() < ReachedSqrDistance) {
        const Engine::Vector2 r = preset->ShakeCameraRadius;
        TargetShakeCameraPos = {share * Engine::Random::Range(-r.x, r.x), share * Engine::Random::Range(-r.y, r.y), 0.0f};
    }
    CurrentShakeCameraPos =
        Vector3::MoveTowards(CurrentShakeCameraPos, TargetShakeCameraPos, share * preset->ShakeSpeed * Engine::Time::DeltaTime());
}

void CameraController::OnResetCar() {
    // The pivot follows the reset car at once instead of blending across the gap. The view is
    // snapped too, unless the player's manual turn is still being held.
    GetTransform()->SetPosition(TargetPoint());
    const CameraPreset* preset = ActivePreset();
    if (preset && preset->EnableRotation && TimerAfterMouseMove <= 0.0f) UpdateActiveCamera(true);
}

}  // namespace Orvik
