#include "korvanta/Core/GarageManager.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void GarageManager::OnEnable() { EventManager::GarageManagerEnabled(this); }

// The shown vehicle and the crash demonstration are not built yet.
void GarageManager::Init() {}

}  // namespace Korvanta
