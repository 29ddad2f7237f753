#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The base track "Canyon", also the free-roam map: a wide, dry canyon floor open to drive on
// anywhere, ringed by red rock walls, with mesas, boulders and cacti standing clear of the races'
// roads, a few shacks near the start and wind blowing through.
void BuildCanyonScene(Engine::Scene scene);

}  // namespace Content
