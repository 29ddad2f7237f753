#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/RandomStream.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"

namespace Engine {

// Small sprites shot from the object's position along its +Z within a cone (smoke, sparks, dust,
// glass shards), simulated in world space on the engine clock: a seed and the same frames give the
// same particles. The window draws them as camera-facing quads.
class ParticleSystem : public Component {
public:
    // Designer-set settings of the system as a whole.
    struct MainModule {
        float duration = 5.0f;        // seconds of one emission cycle
        bool loop = true;             // start the next cycle when one ends
        float startLifetime = 2.0f;   // seconds a new particle lives
        float startSpeed = 3.0f;      // m/s along the emission direction
        float startSize = 0.5f;       // metres, side of the quad
        Color startColor = Color::white();
        float gravityModifier = 0.0f; // share of 9.81 m/s^2 pulling down
        bool useUnscaledTime = false; // advance on unscaled time (runs on in pause and slow motion)
        int maxParticles = 1000;      // further emits are dropped
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;   // particles per second while playing
    };
    struct ShapeModule {
        float angle = 25.0f;          // degrees, half-angle of the emission cone (0: straight)
    };
    // Values an Emit call sets for the particles it makes; unset ones come from the main module.
    struct EmitParams {
        std::optional<Vector3> position;  // metres, world
        std::optional<Vector3> velocity;  // m/s, world
        std::optional<float> startSize;
        std::optional<float> startLifetime;
        std::optional<Color> startColor;
    };
    struct Particle {
        Vector3 position;     // metres, world
        Vector3 velocity;     // m/s
        float size = 0;       // metres
        float lifetime = 0;   // seconds in total
        float age = 0;        // seconds lived
        Color color;
        float AgeShare() const { return lifetime > 0 ? age / lifetime : 1.0f; }
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    std::uint32_t randomSeed = 0;
    bool fadeOut = true;  // alpha falls to 0 over each particle's life

    void Play();
    // Stops emitting; the living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    // Advances by `seconds` (what Update does with the frame's time).
    void Simulate(float seconds);

    // Playing: started and not yet finished (a non-looping system finishes when its cycle has ended
    // and its last particle is gone).
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    float Time() const { return _cycleTime; }  // seconds into the current cycle

    // Enabled systems on active objects (what the window draws).
    static const std::vector<ParticleSystem*>& AllEnabled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Particle MakeParticle();
    void Advance(float seconds);

    std::vector<Particle> _particles;
    RandomStream _random;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;      // seconds
    float _emitCarry = 0;      // share of a particle owed by the rate
};

}  // namespace Engine
