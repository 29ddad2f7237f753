#include "orvik/GamePlay/AI/PursuitAIControl.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

using Engine::Mathf;
using Engine::Vector3;

namespace {

constexpr float kRayStartMargin = 0.1f;  // metres beyond half the car's largest side at which the sight ray starts

}  // namespace

void PursuitAIControl::Start() {
    if (!StartDriving()) return;  // no car: disabled, and the reason is logged
    const auto* asset = dynamic_cast<const PursuitAIConfigAsset*>(AIConfigAsset.Get());
    _pursuitAIConfig = asset ? asset->PursuitAIConfig : Orvik::PursuitAIConfig{};
    _visibilityAreaIgnoreObstacleSqr = VisibilityAreaIgnoreObstacle() * VisibilityAreaIgnoreObstacle();
    const Vector3 size = Car()->Bounds().Size();
    _startHitPointDistance = std::max({size.x, size.y, size.z}) * 0.5f + kRayStartMargin;
}

void PursuitAIControl::FixedUpdate() {
    if (!Car()) {
        SetVertical(0.0f);
        SetHorizontal(0.0f);
        return;
    }
    // A destroyed target ends the chase: there is nothing to aim at until another is set and seen.
    if (!TargetRB) _inPursuit = false;
    const float now = Engine::Time::GameTime();
    if (BackingOut(now)) return;
    ForwardStep();
    SightCheck(now);
}

void PursuitAIControl::Wait() {
    SetHandBrake(true);
    SetVertical(0.0f);
    SetHorizontal(0.0f);
}

// Both aims lead the target by its velocity: the configuration's offsets and speed factors act as
// seconds of lead here.
void PursuitAIControl::ForwardStep() {
    const Engine::Rigidbody* target = TargetRB.Get();
    if (!_inPursuit || !target) return Wait();
    SetHandBrake(false);
    const float speed = Car()->CurrentSpeed();  // m/s
    const Vector3 p = target->Position(), w = target->Velocity();
    _targetPoint = p + w * OffsetToTargetPoint() + w * SpeedFactorToTargetPoint();
    _turnPredictionPoint = p + w * OffsetTurnPrediction() + w * SpeedFactorToTurnPrediction();
    float v = TargetSpeedForLookAngle(std::fabs(FlatAngleTo(_turnPredictionPoint, Vector3::up())), MaxSpeed());  // m/s
    if (GetTransform()->InverseTransformPoint(_targetPoint).z < 0.0f) v = MinSpeed();
    SetVertical(Mathf::Clamp(SpeedGap(v, speed), -1.0f, 1.0f));
    SetHorizontal(SteerForAngle(FlatAngleTo(_targetPoint, Vector3::up())));
    // Backing out goes backwards as hard as it pushed forwards.
    StuckTest(speed, Engine::Time::FixedDeltaTime(), Engine::Time::GameTime(), -Vertical());
}

// Once the chase is on it never ends (while the target lives). Close by, the target is noticed
// through anything; further off, only when it is ahead and the sight ray meets it first.
void PursuitAIControl::SightCheck(float now) {
    const Engine::Rigidbody* target = TargetRB.Get();
    if (_inPursuit || !target) return;
    const Vector3 position = GetTransform()->Position();
    const Vector3 toTarget = target->Position() - position;
    if (toTarget.SqrMagnitude() <= _visibilityAreaIgnoreObstacleSqr) {
        _inPursuit = true;
        return;
    }
    if (now - _lastHitTime < HitDellayTime()) return;
    _lastHitTime = now;
    const Vector3 d = toTarget.Normalized();
    const Vector3 origin = position + d * _startHitPointDistance + Vector3::up() * HitPointHeight();
    if (!Engine::Physics::Raycast(origin, d, _hit, VisibilityArea(), ObstacleHitMask())) _hit = {};
    _inPursuit = Vector3::Dot(d, GetTransform()->Forward()) > 0.0f && _hit.GetRigidbody() == target;
}

}  // namespace Orvik
