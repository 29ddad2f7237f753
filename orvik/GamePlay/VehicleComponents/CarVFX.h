#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "orvik/GamePlay/VehicleComponents/VehicleVFX.h"

namespace Engine {
class ParticleSystem;
}

namespace Orvik {

class CarController;

// The visual effects of a car on top of the vehicle's: exhaust puffs under engine load and in a
// burst when the engine starts, backfire flashes, nitro flames while the nitro burns, and engine
// smoke that grows in three stages as the engine part loses health.
class CarVFX : public VehicleVFX {
public:
    // Designer-set.
    std::vector<Engine::Ref<Engine::ParticleSystem>> ExhaustParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> BackFireParticles;
    std::vector<Engine::Ref<Engine::ParticleSystem>> BoostParticles;
    // Each on an object of its own, switched on and off with it.
    Engine::Ref<Engine::ParticleSystem> EngineHealth75Particles;  // engine health within (50 %, 75 %]
    Engine::Ref<Engine::ParticleSystem> EngineHealth50Particles;  // at or below 50 %
    Engine::Ref<Engine::ParticleSystem> EngineHealth25Particles;  // at or below 25 %, beside the 50 % smoke

    static constexpr float ExhaustMinLoad = 0.1f;  // engine load from which the exhaust puffs

    void Awake() override;
    void Update() override;

    // Run-time state.
    Engine::Ref<CarController> Car;

private:
    void OnEngineHealthChanged(float change);
    void OnBackFire();
    void OnStartEngine(float startDelay);
    Engine::Routine StartBurst(float startDelay);
    void EmitExhaust();

    bool _isNitroActive = false;
    bool _isNitroParticlesActive = false;
};

}  // namespace Orvik
