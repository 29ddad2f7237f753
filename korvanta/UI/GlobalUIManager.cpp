#include "korvanta/UI/GlobalUIManager.h"

namespace Korvanta {

// The global views are not built yet; the loading popup has nothing to animate.
void GlobalUIManager::Init() {}
void GlobalUIManager::UpdateInit(float) {}

}  // namespace Korvanta
