#include "korvanta/Obstacle/Elevator.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"

namespace Korvanta {

void Elevator::Awake() { _rigidbody = GetComponent<Engine::Rigidbody>(); }

void Elevator::Start() {
    if (distanceVelocityCurve.Length() < CurveKeysNeeded) {
        // Writing the three speeds into a shorter curve has no keys to go to: the elevator stays.
        Engine::Log::Error("Elevator \"" + GetSceneObject()->GetName() + "\": its distance-velocity curve has " +
                           std::to_string(distanceVelocityCurve.Length()) + " keys, " + std::to_string(CurveKeysNeeded) +
                           " are needed; it stays where it is");
        SetEnabled(false);
        return;
    }
    const float target = isUp ? upTargetYPosition : downTargetYPosition;
    _maxDistance = std::fabs(GetTransform()->LocalPosition().y - target);
    std::vector<Engine::Keyframe> keys = distanceVelocityCurve.Keys();
    keys[0].value = minVelocity;
    keys[1].value = maxVelocity;
    keys[2].value = minVelocity;
    distanceVelocityCurve.SetKeys(std::move(keys));
}

float Elevator::Progress(float distance) const {
    // An elevator that started at its stop has no first trip to measure by: it is always there.
    if (_maxDistance <= 0.0f) return 1.0f;
    return Engine::Mathf::Clamp01((distance - _maxDistance) / (0.0f - _maxDistance));
}

void Elevator::FixedUpdate() {
    _timer += Engine::Time::DeltaTime();
    if (_timer < waitDuration) return;
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;

    _currentTargetYPosition = isUp ? upTargetYPosition : downTargetYPosition;
    const float distance = std::fabs(GetTransform()->LocalPosition().y - _currentTargetYPosition);
    const float speed = distanceVelocityCurve.Evaluate(Progress(distance));
    if (distance > ArrivalDistance) {
        // The step that ends a wait only lets the body go; it travels from the next one.
        if (!body->IsKinematic()) body->SetVelocity({0.0f, isUp ? speed : -speed, 0.0f});
        body->SetIsKinematic(false);
        return;
    }
    body->SetVelocity(Engine::Vector3::zero());
    body->SetIsKinematic(true);
    _timer = 0.0f;
    isUp = !isUp;
}

}  // namespace Korvanta
