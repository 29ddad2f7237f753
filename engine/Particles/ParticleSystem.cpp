/*
 * Turns frame time into moving particles. Update hands the frame's delta to Simulate, which first
 * ages and moves the living particles through Advance, then steps the emission cycle and passes
 * whole particles to Emit, where MakeParticle fills in each one. Play and Stop only switch the
 * playing and emitting flags that Simulate reads, so particles from a direct Emit call also age
 * and move while the system is not playing.
 */
#include "engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"
#include "engine/Objects/EnabledRegistry.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {
constexpr float Gravity = 9.81f;             // m/s^2
constexpr int MaxEmitPerCall = 100000;       // a count from content beyond this is a mistake

float Usable(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::AllEnabled() { return EnabledRegistry<ParticleSystem>::All(); }

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnEnable() { EnabledRegistry<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { EnabledRegistry<ParticleSystem>::Remove(this); }

void ParticleSystem::Play() {
    if (!_playing) _cycleTime = 0;
    _playing = true;
    _emitting = true;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    // Drops the fraction still owed, so a later Play does not start with part of a particle left
    // over from this run.
    _emitCarry = 0;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

ParticleSystem::Particle ParticleSystem::MakeParticle() {
    // Seeded at the first particle, so a seed set after the system woke up still counts.
    if (!_seeded) {
        _random.Seed(randomSeed, 0x5eed);
        _seeded = true;
    }
    const Transform* t = GetTransform();
    // A direction inside the cone: tilt away from +Z by up to the half-angle, turned about +Z.
    const float half = std::clamp(Usable(shape.angle, 0.0f), 0.0f, 180.0f) * Mathf::Deg2Rad;
    // The square root spreads directions evenly over the cone's cross-section; a plain random
    // factor would crowd them round the axis. With a half-angle of 25 degrees, a draw of 0.25
    // tilts by 12.5 degrees.
    const float tilt = half * std::sqrt(_random.Value());
    const float turn = _random.Value() * 2.0f * Mathf::PI;
    const Vector3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
    Particle p;
    p.position = t->Position();
    p.velocity = t->TransformDirection(local) * Usable(main.startSpeed, 0.0f);
    p.size = std::max(0.0f, Usable(main.startSize, 0.0f));
    p.lifetime = std::max(0.0f, Usable(main.startLifetime, 0.0f));
    p.color = main.startColor;
    return p;
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // Negative when maxParticles was lowered below the living count; the loop then makes nothing
    // and the surplus particles live on.
    const int room = std::max(0, main.maxParticles) - ParticleCount();
    const int n = std::min({count, room, MaxEmitPerCall});
    for (int i = 0; i < n; ++i) {
        // Runs even when params override its values, so each particle uses the same two random
        // draws either way.
        Particle p = MakeParticle();
        if (params.position) p.position = *params.position;
        if (params.velocity) p.velocity = *params.velocity;
        if (params.startSize) p.size = std::max(0.0f, Usable(*params.startSize, 0.0f));
        if (params.startLifetime) p.lifetime = std::max(0.0f, Usable(*params.startLifetime, 0.0f));
        if (params.startColor) p.color = *params.startColor;
        if (p.lifetime > 0.0f) _particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    // Must precede emission, so that new particles keep age 0 and their start position until the
    // next step.
    Advance(seconds);
    if (!IsEmitting()) {
        if (_playing && !_emitting && _particles.empty()) _playing = false;
        return;
    }
    const float duration = std::max(0.0f, Usable(main.duration, 0.0f));
    float emitFor = seconds;
    _cycleTime += seconds;
    if (_cycleTime >= duration) {
        if (main.loop && duration > 0.0f) {
            _cycleTime = std::fmod(_cycleTime, duration);
        } else {
            // Only the part of the step inside the cycle emits: with duration 5, a step of 0.5
            // from 4.75 reaches 5.25 and emits for 0.25 s.
            emitFor = std::max(0.0f, seconds - (_cycleTime - duration));
            _cycleTime = duration;
            _emitting = false;
        }
    }
    if (emission.enabled) {
        _emitCarry += std::max(0.0f, Usable(emission.rateOverTime, 0.0f)) * emitFor;
        // Rate 10 over 0.25 s owes 2.5: two are emitted and 0.5 waits for the next step. Particles
        // that Emit drops for lack of room are not owed again.
        const int whole = static_cast<int>(std::min(_emitCarry, static_cast<float>(MaxEmitPerCall)));
        _emitCarry -= static_cast<float>(whole);
        if (whole > 0) Emit(whole);
    }
    if (!_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Advance(float seconds) {
    const float fall = Gravity * Usable(main.gravityModifier, 0.0f) * seconds;
    for (Particle& p : _particles) {
        p.age += seconds;
        // Velocity changes before position, so the move already includes this step's fall.
        p.velocity.y -= fall;
        p.position += p.velocity * seconds;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
}

}  // namespace Engine
