/*
 * Keeps a car's progress along a route and derives from it the speed limit and two look-ahead
 * points. StartFollowing settles the route and configuration, then puts the progress at the
 * sampled point nearest the car; FixedUpdate moves it on while its point lies behind the car.
 * AimAhead uses the route unchecked, so a derived driver calls Stopped first, then FixedUpdate,
 * then AimAhead.
 */
#include "orvik/GamePlay/AI/PositioningAIControl.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/CarController.h"

namespace Orvik {

namespace {

constexpr float kSampleStep = 0.5f;  // metres between the samples of the start search, and the least advance per try

}  // namespace

bool PositioningAIControl::Finished() const {
    const Orvik::AIPath* path = AIPath.Get();
    return path && !path->LoopedPath && _progressDistance >= path->Length();
}

void PositioningAIControl::Start() { StartFollowing(); }

bool PositioningAIControl::Stopped() {
    if (!Car() || !AIPath) {
        // The car or the route is gone: nothing left to drive by.
        SetVertical(0.0f);
        SetHorizontal(0.0f);
        return true;
    }
    if (!Finished()) return false;
    SetHandBrake(true);
    SetVertical(0.0f);
    SetHorizontal(0.0f);
    return true;
}

void PositioningAIControl::AimAhead(float speed) {
    Orvik::AIPath& path = *AIPath;
    // With progress 100 m, offset 5 m, factor 0.5 and speed 20 m/s, the point lies at 115 m.
    _targetPoint = path.GetRoutePoint(ProgressDistance() + OffsetToTargetPoint() + SpeedFactorToTargetPoint() * speed);
    _turnPredictionPoint = path.GetRoutePoint(ProgressDistance() + OffsetTurnPrediction() + SpeedFactorToTurnPrediction() * speed);
}

bool PositioningAIControl::StartFollowing() {
    if (!AIPath) AIPath = AIPath::FirstPath();
    Orvik::AIPath* path = AIPath.Get();
    if (!path) {
        Engine::Log::Error("AIPath not found");
        SetEnabled(false);
        return false;
    }
    if (path->Points().size() < 2) {
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] AIPath \"" + path->GetSceneObject()->GetName() +
                           "\" has fewer than two waypoints: there is no route to follow");
        SetEnabled(false);
        return false;
    }
    if (!AIConfigAsset && !path->AIConfigAsset) {
        Engine::Log::Error("AIConfig not found");
        SetEnabled(false);
        return false;
    }
    // The driver's own asset wins; the route's only fills the gap.
    if (!AIConfigAsset) AIConfigAsset = path->AIConfigAsset;
    if (!StartDriving()) return false;
    FindStartProgress();
    return true;
}

void PositioningAIControl::FindStartProgress() {
    Orvik::AIPath& path = *AIPath;
    const Engine::Vector3 car = GetTransform()->Position();
    const float length = path.Length();
    float best = 0.0f;
    float bestSqr = -1.0f;
    for (int k = 0;; ++k) {
        const float s = kSampleStep * static_cast<float>(k);
        float l, r, limit;
        const float sqr = (path.GetRoutePosition(s, l, r, limit) - car).SqrMagnitude();
        // The strict comparison keeps the earliest of equally near samples, as where a route
        // crosses itself.
        if (bestSqr < 0.0f || sqr < bestSqr) {
            bestSqr = sqr;
            best = s;
        }
        // Tested after sampling, so the end is covered too: a length of 1.2 m gives samples at 0,
        // 0.5, 1.0 and 1.5.
        if (!(s < length)) break;
    }
    _progressDistance = best;
    _progressPoint = path.GetRoutePoint(best);
    _speedLimit = _progressPoint.SpeedLimit;
}

void PositioningAIControl::FixedUpdate() {
    Orvik::AIPath* path = AIPath.Get();
    CarController* car = Car();
    if (!path || !car) return;
    const Engine::Vector3 position = GetTransform()->Position();
    // At 20 m/s and a 0.02 s step the car covers 0.4 m, raised here to 0.5; a standing car would
    // otherwise add nothing per try.
    const float advance = std::max(car->CurrentSpeed() * Engine::Time::FixedDeltaTime(), kSampleStep);
    // A car far off a winding route can see every nearby point behind it; one lap of tries is the
    // most that can help.
    const int maxTries = static_cast<int>(path->Length() / kSampleStep) + 1;
    for (int tries = 0; tries < maxTries; ++tries) {
        // Zero or more means the point is level with the car or ahead. A zero direction at the
        // route's end also gives zero, which ends the search.
        if (Engine::Vector3::Dot(_progressPoint.Direction, _progressPoint.Position - position) >= 0.0f) break;
        _progressDistance += advance;
        _progressPoint = path->GetRoutePoint(_progressDistance);
    }
    _speedLimit = _progressPoint.SpeedLimit;
}

}  // namespace Orvik
