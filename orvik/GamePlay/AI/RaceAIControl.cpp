#include "orvik/GamePlay/AI/RaceAIControl.h"

#include <algorithm>
#include <limits>

#include "engine/Core/Mathf.h"
#include "engine/Core/Random.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

using Engine::Mathf;
using Engine::Vector3;

namespace {

constexpr float kAheadGap = 2.0f;         // metres to a vehicle ahead at which only its own speed counts
constexpr float kFreeLineRate = 0.2f;     // share of the sideways speed with nobody ahead
constexpr float kCentreRayShare = 0.5f;   // length of the front-centre ray, in shares of the corner rays'

bool IsHit(const Engine::RaycastHit& hit) { return hit.GetCollider() != nullptr; }

}  // namespace

void RaceAIControl::Start() {
    // A refused route or configuration has disabled the driver and said why; there is no car to
    // measure then.
    if (!StartFollowing()) return;
    const auto* asset = dynamic_cast<const RaceAIConfigAsset*>(AIConfigAsset.Get());
    _raceAIConfig = asset ? asset->RaceAIConfig : Orvik::RaceAIConfig{};
    PlaceRayOrigins();
}

void RaceAIControl::PlaceRayOrigins() {
    const Engine::Bounds& bounds = Car()->Bounds();
    const Vector3 e = bounds.extents, c = bounds.center;
    const float h = HitPointHeight();
    _mainHitPoints = {Vector3{-(OffsetForMainHitPoints() + e.x), h, e.z}, Vector3{OffsetForMainHitPoints() + e.x, h, e.z},
                      Vector3{c.x, h, e.z + 1.0f}};
    _additionalHitPoints = {Vector3{-(e.x + OffsetForAdditionalHitPoints()), h, -e.z},
                            Vector3{e.x + OffsetForAdditionalHitPoints(), h, -e.z}};
}

void RaceAIControl::FixedUpdate() {
    if (Stopped()) return;
    SetHandBrake(false);
    PositioningAIControl::FixedUpdate();
    const float now = Engine::Time::GameTime();
    if (BackingOut(now)) return;
    ForwardStep();
    UpdateMainHits(now);
    UpdateAdditionalHits(now);
}

void RaceAIControl::ForwardStep() {
    const float speed = Car()->CurrentSpeed();  // m/s
    const float dt = Engine::Time::FixedDeltaTime();
    AimAhead(speed);
    SetVertical(Mathf::Clamp(SpeedGap(std::min(SpeedLimit(), TargetSpeed()), speed), -1.0f, 1.0f));
    MoveDrivingLine(SideTarget(), dt);
    SteerAtTarget();
    // Backing out goes backwards as hard as it pushed forwards.
    StuckTest(speed, dt, Engine::Time::GameTime(), -Vertical());
}

// The bend ahead sets the speed; a vehicle ahead lowers it towards its own the closer it is.
float RaceAIControl::TargetSpeed() const {
    const float lookAngle = FlatAngleTo(TurnPredictionPoint().Position, GetTransform()->Up());  // degrees
    float v = TargetSpeedForLookAngle(lookAngle, SpeedLimit());                                // m/s
    if (const Engine::Rigidbody* ahead = _aheadRB.Get()) {
        const float reach = ObstacleHitDistance();  // > 0: a vehicle ahead is only ever seen by a ray
        float u = ahead->Velocity().Magnitude();    // m/s
        u = Mathf::Lerp(u, v, Aggressiveness());
        u = Mathf::Lerp(u, v, reach > 0.0f ? (_distanceToAheadCollider - kAheadGap) / reach : 1.0f);
        v = std::min(v, u);
    }
    return v;
}

// Where the driving line wants to be, in metres right of the route: away from the side whose
// front ray sees something, and back to the route once the side it returns across is clear.
float RaceAIControl::SideTarget() const {
    const bool frontLeft = IsHit(_mainHits[0]), frontRight = IsHit(_mainHits[1]), frontCentre = IsHit(_mainHits[2]);
    const float right = TargetPoint().OvertakeZoneRight, left = -TargetPoint().OvertakeZoneLeft;
    if (frontLeft && frontRight) {
        if (OffsetToTargetPoint() != 0.0f) return _mainHits[0].distance < _mainHits[1].distance ? right : left;
        return Engine::Random::Range(0, 2) == 0 ? right : left;
    }
    if (frontLeft) return right;
    if (frontRight) return left;
    if (frontCentre) return _currentHorizontalOffset > 0.0f ? right : left;
    const bool backFromRight = _currentHorizontalOffset > 0.0f && !IsHit(_additionalHits[0]);
    const bool backFromLeft = _currentHorizontalOffset < 0.0f && !IsHit(_additionalHits[1]);
    return backFromRight || backFromLeft ? 0.0f : _currentHorizontalOffset;
}

// Faster the closer the vehicle ahead; never outside the overtaking room at the aim point, even
// where that room narrows under the line.
void RaceAIControl::MoveDrivingLine(float sideTarget, float dt) {
    const float reach = ObstacleHitDistance();
    const float share = _aheadRB && reach > 0.0f ? 1.0f - _distanceToAheadCollider / reach : kFreeLineRate;
    const float rate = share * dt * ChangeHorizontalOffsetSpeed();  // metres this step
    _currentHorizontalOffset = Mathf::MoveTowards(_currentHorizontalOffset, sideTarget, rate);
    _currentHorizontalOffset = Mathf::Clamp(_currentHorizontalOffset, -TargetPoint().OvertakeZoneLeft, TargetPoint().OvertakeZoneRight);
    const Vector3 routeRight = Vector3::Cross(GetTransform()->Up(), TargetPoint().Direction.Normalized());
    _horizontalOffset = routeRight * _currentHorizontalOffset;
}

void RaceAIControl::SteerAtTarget() {
    const float angle = FlatAngleTo(TargetPoint().Position + _horizontalOffset, Vector3::up());  // degrees
    SetHorizontal(SteerForAngle(angle));
}

void RaceAIControl::UpdateMainHits(float now) {
    if (now - _lastMainHitsTime < MainHitDellayTime()) return;
    _aheadRB = nullptr;
    _lastMainHitsTime = now;
    _distanceToAheadCollider = std::numeric_limits<float>::max();
    const float reach = ObstacleHitDistance();  // metres
    const Engine::Transform& t = *GetTransform();
    for (size_t i = 0; i < _mainHits.size(); ++i) {
        Engine::RaycastHit& hit = _mainHits[i];
        hit = {};
        if (reach <= 0.0f) continue;
        const Vector3& p = _mainHitPoints[i];
        const Vector3 direction = t.TransformDirection(Vector3{-p.x * OffsetForMainHitDirections(), 0.0f, reach}.Normalized());
        const float length = i < 2 ? reach : reach * kCentreRayShare;
        if (!Engine::Physics::Raycast(t.TransformPoint(p), direction, hit, length, AiDetectionMask())) {
            hit = {};
            continue;
        }
        if (hit.distance < _distanceToAheadCollider) {
            _distanceToAheadCollider = hit.distance;
            _aheadRB = hit.GetRigidbody();
        }
    }
}

void RaceAIControl::UpdateAdditionalHits(float now) {
    if (now - _lastAdditionalHitsTime < AdditionalHitDellayTime()) return;
    _lastAdditionalHitsTime = now;
    const float reach = ObstacleHitDistance();  // metres
    const Engine::Transform& t = *GetTransform();
    const float length = reach + 2.0f * Car()->Bounds().extents.z;
    for (size_t i = 0; i < _additionalHits.size(); ++i) {
        Engine::RaycastHit& hit = _additionalHits[i];
        hit = {};
        if (reach <= 0.0f) continue;
        if (!Engine::Physics::Raycast(t.TransformPoint(_additionalHitPoints[i]), t.Forward(), hit, length, AiDetectionMask())) hit = {};
    }
}

}  // namespace Orvik
