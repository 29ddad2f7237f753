#include "korvanta/InRace/RacingManager.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void RacingManager::OnEnable() { EventManager::RacingManagerEnabled(this); }

// The tracks, the vehicle and the race rules are not built yet: a race is an empty scene.
void RacingManager::Init() {}
void RacingManager::UpdateInit(float) {}
void RacingManager::LateInit() {}

}  // namespace Korvanta
