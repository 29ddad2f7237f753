#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The garage ("Showroom"), addressable content under Content::GarageSceneKey: its root announces
// itself to the main menu when enabled.
void BuildGarageScene(Engine::Scene scene);

}  // namespace Content
