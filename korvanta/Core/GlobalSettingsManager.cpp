#include "korvanta/Core/GlobalSettingsManager.h"

namespace Korvanta {

// The quality presets are not applied yet.
void GlobalSettingsManager::Init() {}

}  // namespace Korvanta
