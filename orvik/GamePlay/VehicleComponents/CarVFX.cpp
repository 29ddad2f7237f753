/*
 * Turns a car's state into particle effects along two paths. Awake finds the car and subscribes
 * handlers for health changes, backfires and engine starts, while Update polls engine load and
 * nitro each frame. The start burst runs as a routine across several frames and shares its emitter
 * with the exhaust under load. Everything depends on the car found in Awake.
 */
#include "orvik/GamePlay/VehicleComponents/CarVFX.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"

namespace Orvik {

namespace {

void SetSmoke(const Engine::Ref<Engine::ParticleSystem>& smoke, bool active) {
    if (Engine::ParticleSystem* s = smoke.Get()) s->GetSceneObject()->SetActive(active);
}

}  // namespace

void CarVFX::Awake() {
    VehicleVFX::Awake();
    Car = dynamic_cast<CarController*>(Vehicle.Get());
    // Without a car the component turns itself off before it subscribes to anything; the handlers
    // and Update still check the reference on their own.
    if (!Car) {
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] VehicleVFX without VehicleController in parent");
        SetEnabled(false);
        return;
    }
    for (const auto* smoke : {&EngineHealth75Particles, &EngineHealth50Particles, &EngineHealth25Particles}) SetSmoke(*smoke, false);
    CarController* car = Car.Get();
    if (DamageableObject* engine = car->EngineDamageableObject.Get())
        engine->OnChangeHealthAction.Add({this, &CarVFX::OnEngineHealthChanged});
    car->BackFireAction.Add({this, &CarVFX::OnBackFire});
    car->OnStartEngineAction.Add({this, &CarVFX::OnStartEngine});
}

void CarVFX::Update() {
    VehicleVFX::Update();
    const CarController* car = Car.Get();
    if (!car) return;
    if (!ExhaustParticles.empty() && car->EngineLoad >= ExhaustMinLoad) EmitExhaust();
    if (car->InBoost && car->CurrentAcceleration > 0.0f) {
        _isNitroActive = _isNitroParticlesActive = true;
        for (const auto& boost : BoostParticles)
            if (boost) boost->Play();
    } else {
        _isNitroActive = false;
    }
    // Play is repeated each frame while nitro burns, but Stop is sent once: the second flag
    // remembers that flames were started and is cleared here.
    if (_isNitroParticlesActive && !_isNitroActive) {
        _isNitroParticlesActive = false;
        for (const auto& boost : BoostParticles)
            if (boost) boost->Stop();
    }
}

void CarVFX::EmitExhaust() {
    for (const auto& exhaust : ExhaustParticles)
        if (exhaust) exhaust->Emit(1);
}

void CarVFX::OnEngineHealthChanged(float) {
    const CarController* car = Car.Get();
    const DamageableObject* engine = car ? car->EngineDamageableObject.Get() : nullptr;
    if (!engine) return;
    const float h = engine->HealthPercent;
    // The first stage gives way to the second, while the third joins it: health 0.6 shows only the
    // 75 smoke, 0.2 shows the 50 and 25 smoke together.
    SetSmoke(EngineHealth75Particles, h > 0.5f && h <= 0.75f);
    SetSmoke(EngineHealth50Particles, h <= 0.5f);
    SetSmoke(EngineHealth25Particles, h <= 0.25f);
}

void CarVFX::OnBackFire() {
    for (const auto& flash : BackFireParticles)
        if (flash) flash->Emit(1);
}

void CarVFX::OnStartEngine(float startDelay) {
    // The garage switches the effects off while its car can still be started: no burst then.
    if (ExhaustParticles.empty() || !GetSceneObject()->ActiveInHierarchy()) return;
    StartRoutine(StartBurst(startDelay));
}

// Waits out the first half of the delay, then puffs once per frame through the second: a delay of
// 1 s puffs from about 0.5 s to 1 s. A zero delay emits nothing.
Engine::Routine CarVFX::StartBurst(float startDelay) {
    const float half = startDelay * 0.5f;  // seconds
    co_await Engine::WaitForSeconds{half};
    for (float t = 0.0f; t < half; t += Engine::Time::DeltaTime()) {
        EmitExhaust();
        co_await Engine::NextFrame{};
    }
}

}  // namespace Orvik
