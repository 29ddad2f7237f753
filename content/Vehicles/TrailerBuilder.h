#pragma once

namespace Engine {
class SceneObject;
}

namespace Orvik {
class CarController;
}

namespace Content {

// A two-axle flat-bed trailer a car can tow. The root is the wheel centres' height at full
// compression (as for the cars); the hitch eye sits TrailerHitchAhead metres ahead of the root.
struct Trailer {
    static constexpr float HitchAhead = 2.4f;     // m from the root to the hitch eye, along +Z
    static constexpr float HitchHeight = 0.15f;   // m above the root, the same as a car's tow ball
    static constexpr float Mass = 450.0f;         // kg
    static constexpr float SpawnHeight = 0.55f;   // m above flat ground for the root
};

// Fills `root` (inactive while it is built, active again after) with the trailer: body and bed,
// four braked wheels on two axles, brake and turn lamps under its own lighting, a support leg that
// rises when hitched, and the hitch eye whose trigger on the trailer-connector layer brings it
// within a car's reach.
void BuildTrailer(Engine::SceneObject& root);

// Gives a car a tow ball at its rear, at the height of a trailer's hitch eye, and lets the car's
// body reach trailer connectors.
void AddTowBall(Orvik::CarController& car, float rearOverhang);

}  // namespace Content
