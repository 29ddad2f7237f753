#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/Core/RandomStream.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "orvik/GamePlay/VehicleComponents/CollissionParticles.h"

namespace Engine {
class Collision;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace Engine

namespace Orvik {

class VehicleController;
class Wheel;

// The visual effects of any vehicle, on a child of its body: dust, smoke or gravel thrown up by
// each wheel for the ground under it, skid trails while a wheel slides, and sparks or debris where
// the body hits something. Skid trails are pooled: a trail a wheel let go of stays on the ground
// under the vehicle's effects parent until it has faded, then waits for the next slide.
class VehicleVFX : public Engine::Component {
public:
    // Designer-set.
    float MinTimeBetweenCollisions = 0.1f;  // seconds of game time between collision effects
    Engine::Ref<Engine::ParticleSystem> DefaultCollisionParticles;  // when no entry matches
    std::vector<CollissionParticles> CollisionParticlesList;
    Engine::Ref<Engine::TrailRenderer> TrailRef;  // model skid trail; switched off at creation and copied

    static constexpr float OffsetHitHeightForTrail = 0.05f;  // metres above the bottom of the wheel
    static constexpr float WheelEffectSpeed = 30.0f;         // m/s at which speed-dependent ground effects are full

    // The root under which every vehicle's effects parent hangs; made by the first vehicle of a scene.
    static Engine::Ref<Engine::Transform> EffectsHolder;

    // Moves a trail to the effects parent, lets it fade for its own time, then frees it for reuse.
    void SetTrailAsFree(Engine::TrailRenderer* trail);

    // The creation step; a car's effects extend it.
    void Awake() override;
    // The per-frame step.
    void Update() override;

    // Run-time state.
    Engine::Ref<VehicleController> Vehicle;
    // The trail each wheel is drawing, or none.
    std::vector<std::pair<Engine::Ref<Wheel>, Engine::Ref<Engine::TrailRenderer>>>& ActiveTrails() { return _activeTrails; }
    std::deque<Engine::Ref<Engine::TrailRenderer>> FreeTrails;
    Engine::Ref<Engine::Transform> ParentForEffects;
    float LastCollisionTime = -1e9f;  // seconds of game time; far past, so that the first collision shows

protected:
    // Plays an effect and every effect below it.
    static void PlayWithChildren(Engine::ParticleSystem& effect);

private:
    void UpdateWheel(Wheel& wheel, float q, bool visible);
    void EmitWheelParticle(const Wheel& wheel, Engine::ParticleSystem& effect, float q, bool temperatureDependent,
                           bool speedDependent);
    void UpdateTrail(Wheel& wheel, bool drawn);
    Engine::TrailRenderer* TakeTrail();
    Engine::Routine ReleaseTrail(Engine::Ref<Engine::TrailRenderer> trail);
    void FreeTrail(Engine::TrailRenderer& trail);
    void ResetTrails();
    void OnCollision(VehicleController* vehicle, const Engine::Collision& collision);
    void OnCollisionStay(VehicleController* vehicle, const Engine::Collision& collision);

    std::vector<std::pair<Engine::Ref<Wheel>, Engine::Ref<Engine::TrailRenderer>>> _activeTrails;
    Engine::RandomStream _random;  // its own stream, so the effects never shift the car's random draws
};

}  // namespace Orvik
