#include "content/Vehicles/VehicleSoundParts.h"

#include <memory>

#include "content/Audio/GeneratedClips.h"
#include "content/Audio/VehicleClips.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/Damage/GlassDO.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"
#include "orvik/GamePlay/VehicleComponents/CarSFX.h"

namespace Content {

namespace {

using Engine::AudioSource;
using Engine::SceneObject;
using Orvik::GroundType;
using Group = std::shared_ptr<Engine::AudioMixerGroup>;

constexpr float kHeardFullWithin = 5.0f;  // metres: a car's sounds are at full volume this close
constexpr int kAllLayers = ~0;

// The buses every car's sounds go through, balanced so that a crash stands out over the engine and
// a skid over the rolling of the tyres.
struct Buses {
    Group vehicle = Engine::AudioMixerGroup::Create("Vehicle");
    Group engine = Bus("Engine", 0.2f);
    Group tyres = Bus("Tyres", 0.7f);
    Group effects = Bus("Effects", 1.0f);
    Group air = Bus("Air", 0.55f);  // wind, turbo and nitro

    Group Bus(const char* name, float volume) const {
        Group g = Engine::AudioMixerGroup::Create(name, vehicle);
        g->volume = volume;
        return g;
    }
};

const Buses& VehicleBuses() {
    static const Buses buses;
    return buses;
}

AudioSource* Source(SceneObject& parent, const char* name, const Group& bus, std::shared_ptr<Engine::AudioClip> clip, bool loop) {
    auto* o = SceneObject::Create(name, parent.GetTransform());
    auto* s = o->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    s->playOnAwake = loop;
    s->spatialBlend = 1.0f;
    s->minDistance = kHeardFullWithin;
    s->outputAudioMixerGroup = bus;
    return s;
}

Orvik::GroundSound Ground(GroundType type) {
    Orvik::GroundSound g;
    g.GroundType = type;
    g.IdleGroundClip = VehicleClips::Roll(type);
    g.SlipGroundClip = VehicleClips::Skid(type);
    return g;
}

Orvik::ColissionEvent Hit(std::shared_ptr<Engine::AudioClip> clip, float from, float to) {
    Orvik::ColissionEvent e;
    e.AudioClip = std::move(clip);
    e.CollisionMask = kAllLayers;
    e.MinMagnitudeCollision = from;
    e.MaxMagnitudeCollision = to;
    return e;
}

void AddEngine(Orvik::CarSFX& sfx, SceneObject& o, const VehicleDescription& d, const Buses& b) {
    sfx.LowEngineClip = VehicleClips::EngineLow();
    sfx.MediumEngineClip = GeneratedClips::EngineTone();
    sfx.HighEngineClip = VehicleClips::EngineHigh();
    sfx.EngineSourceRef = Source(o, "Engine", b.engine, sfx.LowEngineClip, true);
    // The loops fire at one rate, so pitching them from idle to the top speed's pitch puts the
    // tone at the engine's speed all the way.
    sfx.MinEnginePitch = GeneratedClips::EnginePitchForRpm(d.engine.MinRPM);
    sfx.MaxEnginePitch = GeneratedClips::EnginePitchForRpm(d.engine.MaxRPM);
    sfx.StartEngineClip = VehicleClips::EngineStart();
    sfx.StopEngineClip = VehicleClips::EngineStop();
    if (d.engine.EnableTurbo) {
        sfx.TurboSource = Source(o, "Turbo", b.air, VehicleClips::TurboWhine(), true);
        sfx.TurboBlowOffClip = VehicleClips::TurboBlowOff();
    }
    if (d.engine.EnableBoost) {
        sfx.BoostSource = Source(o, "Nitro", b.air, VehicleClips::NitroHiss(), true);
        sfx.BoostSource->playOnAwake = false;
    }
    sfx.SpeedWindSource = Source(o, "Wind", b.air, GeneratedClips::Wind(), true);
    sfx.SpeedWindSource->volume = 0.0f;
    sfx.BackFireClips = VehicleClips::BackfirePops();
}

void AddBodySounds(Orvik::CarSFX& sfx, SceneObject& o, const Buses& b) {
    sfx.GroundSounds = {Ground(GroundType::Asphalt), Ground(GroundType::Default), Ground(GroundType::Ground),
                        Ground(GroundType::Sand),    Ground(GroundType::Gravel),  Ground(GroundType::Dirt),
                        Ground(GroundType::Desert)};
    sfx.WheelsEffectSourceRef = Source(o, "Wheels", b.tyres, VehicleClips::Roll(GroundType::Asphalt), true);
    sfx.FrictionEffectSourceRef = Source(o, "Friction", b.effects, VehicleClips::Scrape(), true);
    sfx.DefaultFrictionClip = VehicleClips::Scrape();
    // A touch up to 4 m/s, a crash that is full volume at 12 m/s, and beyond a hard hit that is
    // full volume from 20 m/s (the default divider).
    sfx.CollisionEvents = {Hit(VehicleClips::Thud(), 0, 4), Hit(GeneratedClips::Crash(), 4, 12),
                           Hit(VehicleClips::CrashHeavy(), 12, Engine::Mathf::Infinity)};
    sfx.DefaultCollisionClip = GeneratedClips::Crash();
    sfx.LowSuspensionClip = VehicleClips::KnockLight();
    sfx.MediumSuspensionClip = VehicleClips::KnockMedium();
    sfx.HighSuspensionClip = VehicleClips::KnockHeavy();
    sfx.EasyShardsClip = VehicleClips::GlassTinkle();
    sfx.MediumShardsClip = GeneratedClips::Glass();
    sfx.HardShardsClip = GeneratedClips::Glass();
    sfx.OtherEffectsSource = Source(o, "Effects", b.effects, nullptr, false);
}

}  // namespace

void AddSoundParts(SceneObject& root, const VehicleDescription& d) {
    const Buses& b = VehicleBuses();
    auto* o = SceneObject::Create("SFX", root.GetTransform());
    auto* sfx = o->AddComponent<Orvik::CarSFX>();
    AddEngine(*sfx, *o, d, b);
    AddBodySounds(*sfx, *o, b);
    if (Engine::Transform* glass = root.GetTransform()->Find("Cabin/Glass"))
        if (auto* part = glass->GetSceneObject()->GetComponent<Orvik::GlassDO>()) part->SoundShardsType = Orvik::GlassShardsType::Medium;

    auto* manager = root.GetComponent<Korvanta::VehicleSoundManager>();
    if (!manager) return;
    // What the sound sets the volume of every frame is only switched; the rest is faded.
    for (const auto& s : {sfx->EngineSourceRef, sfx->WheelsEffectSourceRef, sfx->FrictionEffectSourceRef, sfx->TurboSource,
                          sfx->SpeedWindSource})
        if (s) manager->dynamicVolumeAudioSources.push_back(s);
    for (const auto& s : {sfx->OtherEffectsSource, sfx->BoostSource})
        if (s) manager->audioSources.push_back(s);
}

}  // namespace Content
