#pragma once

#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Korvanta {

// A platform that carries whatever stands on it between two heights: it waits at a stop, travels
// to the other one with a speed that rises and falls along the trip, waits there, and comes back.
// It moves its own rigid body by velocity while travelling and holds it kinematic at the stops.
class Elevator : public Engine::Component {
public:
    static constexpr float ArrivalDistance = 0.1f;  // m: this close to its stop it has arrived
    static constexpr int CurveKeysNeeded = 3;       // departure, cruise and arrival keys of the curve

    // Designer-set.
    float upTargetYPosition = 0.0f;    // m, local height of the upper stop
    float downTargetYPosition = 0.0f;  // m, local height of the lower stop
    float waitDuration = 10.0f;        // s at each stop before it sets off
    float minVelocity = 1.0f;          // m/s, >= 0: the speed as it sets off and arrives
    float maxVelocity = 15.0f;         // m/s, >= 0: the speed halfway
    bool isUp = true;                  // the next trip goes up
    // Speed by progress (0 where the first trip started, 1 at the stop). Its first three keys take
    // minVelocity, maxVelocity and minVelocity when the elevator starts; their times and tangents
    // stay the designer's. With fewer keys the elevator refuses to move.
    Engine::AnimationCurve distanceVelocityCurve;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Run-time state.
    float Timer() const { return _timer; }                                    // s waited at the stop
    float MaxDistance() const { return _maxDistance; }                        // m, length of the first trip
    float CurrentTargetYPosition() const { return _currentTargetYPosition; }  // m, local height

private:
    // The progress along a trip with `distance` m still to go: 0 at the first trip's length, 1 at
    // the stop.
    float Progress(float distance) const;

    float _timer = 0.0f;                   // s
    float _maxDistance = 0.0f;             // m
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    float _currentTargetYPosition = 0.0f;  // m
};

}  // namespace Korvanta
