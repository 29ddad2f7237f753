/*
 * Registers one builder per effect key; each hands its own row of numbers to a shared function
 * that sets up a particle system which starts on awake and does not loop.
 */
#include "content/Templates/EffectTemplates.h"

#include "engine/Core/Color.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Particles/ParticleSystem.h"

namespace Content {

namespace {

// The registrations fill these fields by position, so a changed order would swap floats such as
// speed and size without a compile error.
struct Burst {
    Engine::Color colour;
    int count;
    float speed;     // m/s outwards
    float size;      // metres
    float lifetime;  // seconds
    float gravity;   // share of 9.81 m/s² pulling down
    float spread;    // degrees, half-angle of the emission cone
};

constexpr float kBurstSeconds = 0.1f;  // the whole burst leaves within this

void BuildBurst(Engine::SceneObject& root, const Burst& b) {
    auto* particles = root.AddComponent<Engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = kBurstSeconds;
    particles->main.startLifetime = b.lifetime;
    particles->main.startSpeed = b.speed;
    particles->main.startSize = b.size;
    particles->main.startColor = b.colour;
    particles->main.gravityModifier = b.gravity;
    particles->main.playOnAwake = true;
    // The count becomes a rate over the burst's duration: 120 particles in 0.1 s are asked for as
    // 1200 per second.
    particles->emission.rateOverTime = static_cast<float>(b.count) / kBurstSeconds;
    particles->shape.angle = b.spread;
}

}  // namespace

void RegisterEffectTemplates() {
    Engine::Templates::Register(ExplosionEffectKey, [](Engine::SceneObject& root) {
        BuildBurst(root, {{1.0f, 0.55f, 0.1f}, 120, 9.0f, 0.9f, 1.2f, 0.3f, 80.0f});
    });
    Engine::Templates::Register(WaterSplashEffectKey, [](Engine::SceneObject& root) {
        BuildBurst(root, {{0.75f, 0.88f, 1.0f, 0.8f}, 90, 6.0f, 0.5f, 1.0f, 1.0f, 35.0f});
    });
}

}  // namespace Content
