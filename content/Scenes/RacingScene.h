#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The racing scene: the race flow's root with its references and the track loader (the active
// race's base and additive track scenes arrive as addressable scenes), the free-roam play time,
// the race's screens and cameras, and the post-processing that the graphics preset switches.
void BuildRacingScene(Engine::Scene scene);

}  // namespace Content
