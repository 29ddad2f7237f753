#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The base track "Bridge": a wide gorge flooded by a lake, its rock walls far off on either side,
// rocky islands with a few trees, and a grassy shore where the races start, from which their long
// bridges run out over the water. Wind and surf.
void BuildBridgeScene(Engine::Scene scene);

}  // namespace Content
