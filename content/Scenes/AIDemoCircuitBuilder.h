#pragma once

#include <string>

namespace Engine {
class Transform;
}

namespace Orvik {
class AIPath;
class BaseAIConfigAsset;
}

namespace Content {

// Builds the AI demo's circuit (AIDemoCircuit) as scene objects under a parent: the road with its
// markings and kerbs, the paddock beside the start straight, barriers outside the fast bends,
// obstacles on the racing line, the computer drivers' boost zones and route, and the grass and
// trees around it all.
class AIDemoCircuitBuilder {
public:
    // The asphalt ("Road", ground Asphalt) and the shoulders ("Shoulders", ground Gravel), solid
    // on the road layer, with painted markings, kerbs inside the bends and the start line; and the
    // paddock's asphalt pad beside the start straight.
    static void Road(Engine::Transform* parent);
    // Red and white concrete walls beyond the shoulder outside every fast bend, solid on the
    // default layer (so they also hide what is behind them from a pursuer).
    static void Barriers(Engine::Transform* parent);
    // Each obstacle: its drawn, solid body (loose ones as a small stack of crates that a car
    // knocks about) with a box on the AI-detection layer around it, which the drivers' rays see.
    static void Obstacles(Engine::Transform* parent);
    // Trigger zones across the road where a computer driver may use its nitro.
    static void BoostZones(Engine::Transform* parent);
    // A looped route named `name`, `offset` m right of the centre line, with the circuit's speed
    // limits for `grip` m/s² of sideways acceleration in the bends and `braking` m/s² into them.
    static Orvik::AIPath* Route(const std::string& name, Orvik::BaseAIConfigAsset* config, float offset, float grip, float braking);
    // The grass under and around the circuit, and trees where no road runs.
    static void Grounds(Engine::Transform* parent);

    static constexpr float PaddockOffset = 15.0f;   // m right of the centre line: the paddock's middle
    static constexpr float PaddockLength = 110.0f;  // m along the start straight from the start line
};

}  // namespace Content
