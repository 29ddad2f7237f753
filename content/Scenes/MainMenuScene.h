#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The main menu: its root with the garage scene's loader and the main-menu interface.
void BuildMainMenuScene(Engine::Scene scene);

}  // namespace Content
