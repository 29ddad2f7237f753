#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The garage ("Showroom"), addressable content under Content::GarageSceneKey: the hall, the
// vehicle's place on the stand, the crash demonstration with every crasher, and the root that
// announces itself to the main menu when enabled.
void BuildGarageScene(Engine::Scene scene);

}  // namespace Content
