#pragma once

#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Engine {
class SceneObject;
}

namespace Content {

// What wheels throw up from each ground, as particle systems under the ground table that the
// vehicles' effects emit from one particle at a time: tyre smoke from hard ground (none while
// rolling), and dust from loose ground, light while rolling and heavy while sliding.
struct WheelGroundEffects {
    // The effect of a ground type rolling or slipping, made under `table`; null where none shows.
    static Engine::SceneObject* Make(Engine::SceneObject& table, Orvik::GroundType type, bool slipping);
};

}  // namespace Content
