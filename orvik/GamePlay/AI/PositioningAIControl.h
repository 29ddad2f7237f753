#pragma once

#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/AI/BaseAIControl.h"
#include "orvik/GamePlay/AI/RoutePoint.h"

namespace Orvik {

class AIPath;

// A computer driver that follows a route: it keeps how far along the route the car has come (the
// progress, which only moves forward) and the speed limit there. The drivers derived from it run
// this physics step first and then their own.
class PositioningAIControl : public BaseAIControl {
public:
    // Designer-set: the route; the first route created when none is set.
    Engine::Ref<Orvik::AIPath> AIPath;

    float SpeedLimit() const { return _speedLimit; }              // m/s at the progress point
    float ProgressDistance() const { return _progressDistance; }  // metres along the route
    const RoutePoint& ProgressPoint() const { return _progressPoint; }
    // A route that is not looped has been driven to its end.
    bool Finished() const;
    // The aim point and the bend point, ahead of the progress by the configuration's offsets and
    // speed factors (run time).
    const RoutePoint& TargetPoint() const { return _targetPoint; }
    const RoutePoint& TurnPredictionPoint() const { return _turnPredictionPoint; }

    void Start() override;
    void FixedUpdate() override;

protected:
    // The route follower's start; false when it refused to drive (the component is then disabled).
    bool StartFollowing();
    // The start of a route driver's physics step: with the car or the route gone it lets go of the
    // pedal and the wheel, and at the end of a route that is not looped it pulls the hand brake as
    // well. True when the step ends there.
    bool Stopped();
    // Places the aim point and the bend point ahead for the car's `speed` (m/s).
    void AimAhead(float speed);

private:
    void FindStartProgress();

    // Run-time state.
    float _speedLimit = 0.0f;        // m/s
    float _progressDistance = 0.0f;  // metres
    RoutePoint _progressPoint;
    RoutePoint _targetPoint;
    RoutePoint _turnPredictionPoint;
};

}  // namespace Orvik
