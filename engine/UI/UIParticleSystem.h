#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/RandomStream.h"
#include "engine/Core/Vector2.h"
#include "engine/UI/Graphic.h"

namespace Engine {

// Particles drawn inside an interface rectangle, in its own units: small quads born along the
// rectangle's top edge (confetti, sparkles) that fall, drift and fade. It can run on unscaled time,
// so a celebration still moves while the game's time is slowed or stopped. A seed and the same
// frames give the same particles; headless it simulates and draws nothing.
class UIParticleSystem : public Graphic {
public:
    struct Particle {
        Vector2 position;  // units, from the rectangle's centre, +y up
        Vector2 velocity;  // units per second
        float size = 0;    // units, side of the quad
        float age = 0;     // seconds lived
        float lifetime = 0;  // seconds
        float spin = 0;    // degrees per second; the quad is drawn turned by spin x age
        Color color;
    };

    // Designer-set.
    float rateOverTime = 60.0f;          // particles per second while playing
    float startLifetime = 2.5f;          // seconds
    Vector2 startSpeed{120.0f, 420.0f};  // units per second, the range a particle's speed is drawn from
    float spreadAngle = 35.0f;           // degrees either side of straight down
    Vector2 startSize{14.0f, 28.0f};     // units, range
    float gravity = 260.0f;              // units per second squared, pulling down
    float maxSpin = 360.0f;              // degrees per second, either way
    std::vector<Color> colors{Color::white()};  // each particle takes one at random
    bool useUnscaledTime = true;         // advance on unscaled time
    int maxParticles = 400;              // further births are dropped
    std::uint32_t seed = 1;

    void Play();
    // Stops the births; the living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Advances by `seconds` (what Update does with the frame's time).
    void Simulate(float seconds);

    bool IsPlaying() const { return _playing; }
    const std::vector<Particle>& Particles() const { return _particles; }

    void Update() override;
    void OnDisable() override;

protected:
    void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

private:
    void Emit(const Rect& rect);

    // Run time.
    std::vector<Particle> _particles;
    RandomStream _random{1};
    bool _playing = false;
    bool _seeded = false;
    float _emitCarry = 0;  // share of a particle owed by the rate
};

}  // namespace Engine
