#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Objects/Ref.h"
#include "engine/Physics/RaycastHit.h"
#include "orvik/GamePlay/AI/BaseAIControl.h"
#include "orvik/GamePlay/AI/PursuitAIConfig.h"

namespace Engine {
class Rigidbody;
}

namespace Orvik {

// The computer driver that chases a target body, with no route: it waits with the hand brake on
// until the target comes within VisibilityAreaIgnoreObstacle metres or is seen ahead within
// VisibilityArea metres with nothing in between, then chases it for good, aiming where the target
// will be. Without a live target it waits, and goes back to waiting when the target is destroyed.
class PursuitAIControl : public BaseAIControl {
public:
    // Designer-set: the body to chase.
    Engine::Ref<Engine::Rigidbody> TargetRB;

    void Start() override;
    void FixedUpdate() override;

    // The configuration in use: the asset's when it is a PursuitAIConfigAsset, else the defaults.
    const Orvik::PursuitAIConfig& PursuitAIConfig() const { return _pursuitAIConfig; }
    int ObstacleHitMask() const { return _pursuitAIConfig.ObstacleHitMask; }
    float HitPointHeight() const { return _pursuitAIConfig.HitPointHeight; }
    float VisibilityArea() const { return _pursuitAIConfig.VisibilityArea; }
    float VisibilityAreaIgnoreObstacle() const { return _pursuitAIConfig.VisibilityAreaIgnoreObstacle; }
    float HitDellayTime() const { return _pursuitAIConfig.HitDellayTime; }

    // Run-time state.
    bool InPursuit() const { return _inPursuit; }
    const Engine::Vector3& TargetPoint() const { return _targetPoint; }                  // metres, world
    const Engine::Vector3& TurnPredictionPoint() const { return _turnPredictionPoint; }  // metres, world
    float VisibilityAreaIgnoreObstacleSqr() const { return _visibilityAreaIgnoreObstacleSqr; }  // m²
    float LastHitTime() const { return _lastHitTime; }                      // s of game time of the last sight ray
    float StartHitPointDistance() const { return _startHitPointDistance; }  // metres from the car's position to the ray's start
    const Engine::RaycastHit& Hit() const { return _hit; }

private:
    void Wait();
    void ForwardStep();
    void SightCheck(float now);

    Orvik::PursuitAIConfig _pursuitAIConfig;
    Engine::Vector3 _targetPoint;
    Engine::Vector3 _turnPredictionPoint;
    float _visibilityAreaIgnoreObstacleSqr = 0.0f;  // m²
    float _lastHitTime = 0.0f;                      // s
    float _startHitPointDistance = 0.0f;            // metres
    Engine::RaycastHit _hit;
    bool _inPursuit = false;
};

}  // namespace Orvik
