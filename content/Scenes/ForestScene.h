#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The base track "Forest": grassland under pines and broad trees, thinning out to single trees
// far from the roads, log cabins in clearings, mossy rock walls at the edges, leaves and birdsong.
void BuildForestScene(Engine::Scene scene);

}  // namespace Content
