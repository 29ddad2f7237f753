#pragma once

namespace Engine {
class SceneObject;
}

namespace Content {

// A road bike with its rider. The root is the wheel centres' height at full compression.
struct Bike {
    static constexpr float SpawnHeight = 0.55f;  // m above flat ground for the root
    static constexpr float Mass = 240.0f;        // kg, rider included
};

// Fills `root` (inactive while it is built, active again after) with the bike: frame and tank, two
// wheels (the front one first) on forks, the handlebar, the centre-of-mass markers for wheelies and
// stoppies, the bike's controller with a small engine, and the rider, who is thrown off in a crash.
void BuildBike(Engine::SceneObject& root);

}  // namespace Content
