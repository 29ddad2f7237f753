#include "content/Templates/WheelGroundEffects.h"

#include <string>

#include "content/Track/GroundColours.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"

namespace Content {

namespace {

using Orvik::GroundType;

// Every car on the ground shares the system: room for a few cars' worth of four wheels a frame.
constexpr int kMaxParticles = 6000;

bool IsHard(GroundType type) { return type == GroundType::Asphalt || type == GroundType::Default; }

Engine::SceneObject* System(Engine::SceneObject& table, const std::string& name, Engine::Color colour, float size,
                            float lifetime, float gravity) {
    auto* o = Engine::SceneObject::Create(name, table.GetTransform());
    auto* p = o->AddComponent<Engine::ParticleSystem>();
    p->main.playOnAwake = false;
    p->emission.enabled = false;
    p->main.startColor = colour;
    p->main.startSize = size;  // metres; a particle is its share of this, and at least 1 m
    p->main.startLifetime = lifetime;
    p->main.gravityModifier = gravity;
    p->main.maxParticles = kMaxParticles;
    return o;
}

}  // namespace

Engine::SceneObject* WheelGroundEffects::Make(Engine::SceneObject& table, GroundType type, bool slipping) {
    const std::string ground = std::to_string(static_cast<int>(type));
    if (IsHard(type)) {
        // Rolling on a hard ground throws nothing; an airborne wheel counts as on the default one.
        if (!slipping) return nullptr;
        return System(table, "Tyre Smoke " + ground, {0.92f, 0.92f, 0.94f, 0.55f}, 3.0f, 4.0f, -0.03f);
    }
    // Dust is the ground's colour paled by the air, so that it shows against the ground it rises from.
    Engine::Color dust = Engine::Color::Lerp(GroundColours::Of(type), Engine::Color::white(), 0.45f);
    dust.a = slipping ? 0.75f : 0.5f;
    return slipping ? System(table, "Spray " + ground, dust, 3.5f, 4.0f, 0.05f)
                    : System(table, "Dust " + ground, dust, 2.5f, 2.5f, 0.0f);
}

}  // namespace Content
