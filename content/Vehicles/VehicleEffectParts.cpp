/*
 * Builds a "VFX" child under the car's root, fills it with a skid trail and particle systems, and
 * hands them to the CarVFX component on that child. Each particle system starts as a Look, which
 * one shared helper turns into emitter settings. The child and its component have to exist first,
 * because the helpers parent to the one and write into the other. The vehicle manager is looked up
 * on the root at the end, so it has to be there before this runs.
 */
#include "content/Vehicles/VehicleEffectParts.h"

#include <memory>

#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/TrailRenderer.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/VehicleComponents/CarVFX.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::ParticleSystem;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kSkidMarkSeconds = 4.0f;  // a skid mark fades over this long
constexpr int kAllLayers = ~0;

// A particle system's look; emission comes from the code unless `rate` is given.
struct Look {
    // The looks below are positional lists, so the order of these fields matters: six floats stand
    // in a row, and swapping two still compiles while speed lands in lifetime.
    Color colour;
    float size;       // metres
    float lifetime;   // seconds
    float speed;      // m/s along the system's forward
    float spread;     // degrees, half-angle of the cone
    float gravity;    // share of 9.81 m/s² pulling down (negative rises)
    float rate = 0;   // particles per second while playing
    bool burst = false;  // plays once for a tenth of a second
};

ParticleSystem* Effect(const char* name, SceneObject& parent, const Vector3& at, const Vector3& facing, const Look& look) {
    auto* o = SceneObject::Create(name, parent.GetTransform());
    // LookRotation needs an up hint that is not parallel to the facing. Sparks and smoke face
    // straight up and take forward as the hint; the exhaust, with y at 0.15, keeps up.
    o->GetTransform()->SetLocalPositionAndRotation(at, Quaternion::LookRotation(facing, facing.y > 0.9f ? Vector3::forward() : Vector3::up()));
    auto* p = o->AddComponent<ParticleSystem>();
    p->main.startColor = look.colour;
    p->main.startSize = look.size;
    p->main.startLifetime = look.lifetime;
    p->main.startSpeed = look.speed;
    p->main.gravityModifier = look.gravity;
    p->shape.angle = look.spread;
    // A look without a rate neither starts by itself nor emits over time; a burst has a rate but
    // still waits to be played.
    p->main.playOnAwake = look.rate > 0 && !look.burst;
    p->emission.enabled = look.rate > 0;
    p->emission.rateOverTime = look.rate;
    // Emission ends after 0.1 s, so the rate sets the count: sparks at 350 per second give about
    // 35 particles, a scuff at 120 about 12.
    if (look.burst) {
        p->main.loop = false;
        p->main.duration = 0.1f;
    }
    return p;
}

void AddTrail(Orvik::CarVFX& vfx, SceneObject& o, const VehicleDescription& d) {
    auto* t = SceneObject::Create("Skid Trail", o.GetTransform());
    auto* trail = t->AddComponent<Engine::TrailRenderer>();
    trail->time = kSkidMarkSeconds;
    trail->startWidth = trail->endWidth = d.rear.width * 0.9f;
    trail->minVertexDistance = 0.25f;
    trail->startColor = {0.05f, 0.05f, 0.05f, 0.8f};
    trail->endColor = {0.05f, 0.05f, 0.05f, 0.0f};
    trail->castShadows = false;
    auto mark = std::make_shared<Engine::Material>(d.id + " skid mark", Color{1, 1, 1, 1});
    mark->transparent = true;
    mark->unlit = true;
    trail->SetSharedMaterials({mark});
    vfx.TrailRef = trail;
}

void AddHits(Orvik::CarVFX& vfx, SceneObject& o) {
    const Look sparks{{1.0f, 0.78f, 0.3f, 1}, 0.07f, 0.45f, 7.0f, 70.0f, 1.0f, 350, true};
    const Look scuff{{0.55f, 0.52f, 0.48f, 0.6f}, 0.35f, 0.6f, 1.2f, 80.0f, -0.05f, 120, true};
    vfx.DefaultCollisionParticles = Effect("Sparks", o, {}, Vector3::up(), sparks);
    Orvik::CollissionParticles soft;
    soft.Particles = Effect("Scuff", o, {}, Vector3::up(), scuff);
    soft.CollisionLayer = kAllLayers;
    soft.MinMagnitudeCollision = 0;
    soft.MaxMagnitudeCollision = 4;  // m/s into the contact: slower is a scuff, faster throws sparks
    vfx.CollisionParticlesList = {soft};
}

void AddExhaust(Orvik::CarVFX& vfx, SceneObject& o, const VehicleDescription& d) {
    // Low on the left, 8 cm behind the hull's rear face: the default hull gives (-0.51, 0.05,
    // -2.08).
    const Vector3 pipe{-d.hullSize.x * 0.3f, d.hullBottom + 0.1f, -d.hullSize.z * 0.5f - 0.08f};
    const Vector3 back{0, 0.15f, -1};
    vfx.ExhaustParticles = {Effect("Exhaust", o, pipe, back, {{0.55f, 0.55f, 0.58f, 0.45f}, 0.25f, 0.9f, 1.5f, 12.0f, -0.04f})};
    vfx.BackFireParticles = {Effect("Backfire", o, pipe, back, {{1.0f, 0.55f, 0.12f, 1}, 0.45f, 0.09f, 0.5f, 5.0f, 0.0f})};
    if (d.engine.EnableBoost) {
        // The rate of 90 makes Effect turn playOnAwake on, so it has to be cleared after the call.
        ParticleSystem* flame = Effect("Nitro Flame", o, pipe, back, {{0.35f, 0.55f, 1.0f, 0.9f}, 0.22f, 0.14f, 7.0f, 6.0f, 0.0f, 90});
        flame->main.playOnAwake = false;  // the effects light it while the nitro burns
        vfx.BoostParticles = {flame};
    }
}

void AddEngineSmoke(Orvik::CarVFX& vfx, SceneObject& o, const VehicleDescription& d) {
    const Vector3 hood{0, d.hullBottom + d.hullSize.y + 0.1f, d.hullSize.z * 0.5f - 0.45f};
    // The stages thicken as health falls: rate times lifetime leaves about 12, 32 and 53 particles
    // in the air at once.
    vfx.EngineHealth75Particles = Effect("Engine Steam", o, hood, Vector3::up(), {{0.9f, 0.9f, 0.9f, 0.35f}, 0.35f, 1.2f, 1.2f, 15.0f, -0.05f, 10});
    vfx.EngineHealth50Particles = Effect("Engine Smoke", o, hood, Vector3::up(), {{0.45f, 0.45f, 0.45f, 0.55f}, 0.5f, 1.8f, 1.5f, 18.0f, -0.08f, 18});
    vfx.EngineHealth25Particles = Effect("Engine Black Smoke", o, hood, Vector3::up(), {{0.08f, 0.08f, 0.08f, 0.7f}, 0.6f, 2.2f, 2.0f, 20.0f, -0.1f, 24});
}

}  // namespace

void AddEffectParts(SceneObject& root, const VehicleDescription& d) {
    auto* o = SceneObject::Create("VFX", root.GetTransform());
    auto* vfx = o->AddComponent<Orvik::CarVFX>();
    AddTrail(*vfx, *o, d);
    AddHits(*vfx, *o);
    AddExhaust(*vfx, *o, d);
    AddEngineSmoke(*vfx, *o, d);
    if (auto* manager = root.GetComponent<Korvanta::VehicleManager>()) manager->carVFX = o;
}

}  // namespace Content
