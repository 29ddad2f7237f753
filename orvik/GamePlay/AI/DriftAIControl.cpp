#include "orvik/GamePlay/AI/DriftAIControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/Mathf.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

using Engine::Mathf;
using Engine::Vector3;

namespace {

constexpr float kRayStartMargin = 0.5f;  // metres beyond half the car's largest side at which the ray starts

}  // namespace

void DriftAIControl::Start() {
    // A refused route or configuration has disabled the driver and said why; there is no car to
    // measure then.
    if (!StartFollowing()) return;
    const auto* asset = dynamic_cast<const DriftAIConfigAsset*>(AIConfigAsset.Get());
    _driftAIConfig = asset ? asset->DriftAIConfig : Orvik::DriftAIConfig{};
    const Vector3 size = Car()->Bounds().Size();
    _startPointDistance = std::max({size.x, size.y, size.z}) * 0.5f + kRayStartMargin;
}

void DriftAIControl::FixedUpdate() {
    if (Stopped()) return;
    PositioningAIControl::FixedUpdate();
    const float now = Engine::Time::GameTime();
    if (BackingOut(now)) return;
    ForwardStep();
    UpdateMainHit(now);
}

void DriftAIControl::ForwardStep() {
    const float speed = Car()->CurrentSpeed();  // m/s
    AimAhead(speed);
    _targetPointResult = (TargetPoint().Position + TurnPredictionPoint().Position) * 0.5f;
    const float lookAngle = FlatAngleTo(_targetPointResult, Vector3::up());  // degrees
    SetPedals(lookAngle, SpeedGap(TargetSpeed(lookAngle), speed));
    SetHorizontal(SteerForAngle(lookAngle));
    // Backing out is at full reverse, however little throttle it had.
    StuckTest(speed, Engine::Time::FixedDeltaTime(), Engine::Time::GameTime(), -1.0f);
}

// Up to the configuration's top speed rather than the route's limit, then held to that limit; a
// vehicle ahead lowers it towards its own the closer it is.
float DriftAIControl::TargetSpeed(float lookAngle) const {
    float v = TargetSpeedForLookAngle(lookAngle, MaxSpeed());  // m/s
    if (const Engine::Rigidbody* ahead = _aheadRB.Get()) {
        const float reach = ObstacleHitDistance();  // > 0: a vehicle ahead is only ever seen by the ray
        const float u = Mathf::Lerp(ahead->Velocity().Magnitude(), v, reach > 0.0f ? _distanceToAheadRB / reach : 1.0f);
        v = std::min(v, u);
    }
    return std::min(v, SpeedLimit());
}

// In a sharp bend, before the car slides, braking would only straighten it: the throttle stays on
// or off and the hand brake sheds the speed by swinging the tail out.
void DriftAIControl::SetPedals(float lookAngle, float gap) {
    const bool sharpBend = std::fabs(lookAngle) > LookAngleSppedFactor();
    if (sharpBend && Car()->VelocityAngle() < SlidingAngle) {
        SetVertical(Mathf::Clamp(gap, 0.0f, 1.0f));
        SetHandBrake(gap < HandBrakeGap);
    } else {
        SetVertical(Mathf::Clamp(gap, -1.0f, 1.0f));
        SetHandBrake(false);
    }
}

// One ray between the nose and the way the car actually moves, so that a sliding car looks where
// it is going.
void DriftAIControl::UpdateMainHit(float now) {
    if (now - _lastMainHitTime < HitDellayTime()) return;
    _aheadRB = nullptr;
    _lastMainHitTime = now;
    _distanceToAheadRB = std::numeric_limits<float>::max();
    _mainHit = {};
    if (ObstacleHitDistance() <= 0.0f) return;
    const Engine::Transform& t = *GetTransform();
    const Engine::Rigidbody* rb = Car()->RB();
    const Vector3 velocity = rb ? rb->Velocity() : Vector3::zero();  // m/s
    const Vector3 moving = velocity.Magnitude() < 0.00001f ? Vector3::zero() : velocity.Normalized();
    const Vector3 direction = (t.Forward() + moving) * 0.5f;  // not normalised again: the start moves in as the car slides
    const Vector3 origin = t.TransformPoint({0.0f, HitPointHeight(), 0.0f}) + direction * _startPointDistance;
    if (!Engine::Physics::Raycast(origin, direction, _mainHit, ObstacleHitDistance(), AiDetectionMask())) {
        _mainHit = {};
        return;
    }
    _distanceToAheadRB = _mainHit.distance;
    _aheadRB = _mainHit.GetRigidbody();
}

}  // namespace Orvik
