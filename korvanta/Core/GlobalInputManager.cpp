#include "korvanta/Core/GlobalInputManager.h"

namespace Korvanta {

// The input actions are not built yet; nothing is enabled.
void GlobalInputManager::Init() {}

}  // namespace Korvanta
