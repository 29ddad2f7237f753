#include "korvanta/Core/GarageManager.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void GarageManager::OnEnable() { EventManager::GarageManagerEnabled(this); }

// The shown vehicle and the crash demonstration are not built yet. Until the showroom spawns its
// car (whose vehicle manager announces it), the garage announces that it has none to wait for, so
// the loading popup over the main menu completes.
void GarageManager::Init() { EventManager::VehicleSpawned(nullptr); }

}  // namespace Korvanta
