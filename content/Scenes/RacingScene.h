#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The racing scene: the race flow's root, its references and the race's cameras. The tracks arrive
// as addressable scenes once races exist.
void BuildRacingScene(Engine::Scene scene);

}  // namespace Content
