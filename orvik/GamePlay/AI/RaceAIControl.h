#pragma once

#include <array>

#include "engine/Core/Vector3.h"
#include "engine/Physics/RaycastHit.h"
#include "orvik/GamePlay/AI/PositioningAIControl.h"
#include "orvik/GamePlay/AI/RaceAIConfig.h"

namespace Engine {
class Rigidbody;
}

namespace Orvik {

// The computer driver that races along a route: it aims at a point ahead of its progress, slows
// for bends by the angle to a point further ahead, keeps to the speed of a vehicle its front rays
// see ahead, moves its driving line sideways within the route's overtaking room to pass, and backs
// out (or is put back on its wheels) when it is stuck. At the end of a route that is not looped it
// stops with the hand brake on.
class RaceAIControl : public PositioningAIControl {
public:
    void Start() override;
    void FixedUpdate() override;

    // The configuration in use: the asset's when it is a RaceAIConfigAsset, else the defaults.
    const Orvik::RaceAIConfig& RaceAIConfig() const { return _raceAIConfig; }
    float Aggressiveness() const { return _raceAIConfig.Aggressiveness; }
    float ObstacleHitDistance() const { return _raceAIConfig.ObstacleHitDistance; }
    float HitPointHeight() const { return _raceAIConfig.HitPointHeight; }
    float ChangeHorizontalOffsetSpeed() const { return _raceAIConfig.ChangeHorizontalOffsetSpeed; }
    float OffsetForMainHitPoints() const { return _raceAIConfig.OffsetForMainHitPoints; }
    float OffsetForMainHitDirections() const { return _raceAIConfig.OffsetForMainHitDirections; }
    float OffsetForAdditionalHitPoints() const { return _raceAIConfig.OffsetForAdditionalHitPoints; }
    float MainHitDellayTime() const { return _raceAIConfig.MainHitDellayTime; }
    float AdditionalHitDellayTime() const { return _raceAIConfig.AdditionalHitDellayTime; }

    // Run-time state.
    float CurrentHorizontalOffset() const { return _currentHorizontalOffset; }  // metres, > 0 right of the route
    const Engine::Vector3& HorizontalOffset() const { return _horizontalOffset; }  // metres, world
    Engine::Rigidbody* AheadRB() const { return _aheadRB.Get(); }
    float DistanceToAheadCollider() const { return _distanceToAheadCollider; }  // metres
    // Front-left, front-right, front-centre; a miss has no collider.
    const std::array<Engine::RaycastHit, 3>& MainHits() const { return _mainHits; }
    // Rear-left side, rear-right side.
    const std::array<Engine::RaycastHit, 2>& AdditionalHits() const { return _additionalHits; }
    // Ray origins in the vehicle's space (metres), in the order of the hits.
    const std::array<Engine::Vector3, 3>& MainHitPoints() const { return _mainHitPoints; }
    const std::array<Engine::Vector3, 2>& AdditionalHitPoints() const { return _additionalHitPoints; }
    float LastMainHitsTime() const { return _lastMainHitsTime; }              // s of game time
    float LastAdditionalHitsTime() const { return _lastAdditionalHitsTime; }  // s of game time

private:
    void PlaceRayOrigins();
    void ForwardStep();
    float TargetSpeed() const;
    float SideTarget() const;
    void MoveDrivingLine(float sideTarget, float dt);
    void SteerAtTarget();
    void UpdateMainHits(float now);
    void UpdateAdditionalHits(float now);

    Orvik::RaceAIConfig _raceAIConfig;
    float _currentHorizontalOffset = 0.0f;  // metres
    Engine::Vector3 _horizontalOffset;      // metres, world
    Engine::Ref<Engine::Rigidbody> _aheadRB;
    float _distanceToAheadCollider = 0.0f;  // metres
    std::array<Engine::RaycastHit, 3> _mainHits{};
    std::array<Engine::RaycastHit, 2> _additionalHits{};
    std::array<Engine::Vector3, 3> _mainHitPoints{};
    std::array<Engine::Vector3, 2> _additionalHitPoints{};
    float _lastMainHitsTime = 0.0f;        // s
    float _lastAdditionalHitsTime = 0.0f;  // s
};

}  // namespace Orvik
