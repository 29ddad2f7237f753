#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Physics/RaycastHit.h"
#include "orvik/GamePlay/AI/DriftAIConfig.h"
#include "orvik/GamePlay/AI/PositioningAIControl.h"

namespace Engine {
class Rigidbody;
}

namespace Orvik {

// The computer driver that slides through the bends of its route: it aims half way between its aim
// point and its bend point, and where the bend is sharp and the car not yet sliding it never brakes
// but pulls the hand brake when too fast, so that the car swings round. It keeps to the speed of a
// vehicle its ray sees ahead and backs out at full reverse when it is stuck.
class DriftAIControl : public PositioningAIControl {
public:
    static constexpr float SlidingAngle = 15.0f;     // degrees of VelocityAngle from which the car counts as sliding
    static constexpr float HandBrakeGap = -0.1f;     // speed gap (pedal) below which it pulls the hand brake in a sharp bend

    void Start() override;
    void FixedUpdate() override;

    // The configuration in use: the asset's when it is a DriftAIConfigAsset, else the defaults.
    const Orvik::DriftAIConfig& DriftAIConfig() const { return _driftAIConfig; }
    float ObstacleHitDistance() const { return _driftAIConfig.ObstacleHitDistance; }
    float HitPointHeight() const { return _driftAIConfig.HitPointHeight; }
    float HitDellayTime() const { return _driftAIConfig.HitDellayTime; }

    // Run-time state.
    const Engine::Vector3& TargetPointResult() const { return _targetPointResult; }  // metres, world: the point steered at
    Engine::Rigidbody* AheadRB() const { return _aheadRB.Get(); }
    float DistanceToAheadRB() const { return _distanceToAheadRB; }  // metres
    const Engine::RaycastHit& MainHit() const { return _mainHit; }
    float LastMainHitTime() const { return _lastMainHitTime; }         // s of game time
    float StartPointDistance() const { return _startPointDistance; }   // metres ahead of the car's centre the ray starts

private:
    void ForwardStep();
    float TargetSpeed(float lookAngle) const;
    void SetPedals(float lookAngle, float gap);
    void UpdateMainHit(float now);

    Orvik::DriftAIConfig _driftAIConfig;
    Engine::Vector3 _targetPointResult;
    Engine::Ref<Engine::Rigidbody> _aheadRB;
    float _distanceToAheadRB = 0.0f;  // metres
    Engine::RaycastHit _mainHit;
    float _lastMainHitTime = 0.0f;    // s
    float _startPointDistance = 0.0f; // metres
};

}  // namespace Orvik
