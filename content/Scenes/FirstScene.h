#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The boot scene: the persistent root "GlobalManager" with the reference manager, the routine runner
// and one child per global manager, all linked through the reference manager.
void BuildFirstScene(Engine::Scene scene);

}  // namespace Content
