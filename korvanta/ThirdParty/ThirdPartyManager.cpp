#include "korvanta/ThirdParty/ThirdPartyManager.h"

namespace Korvanta {

// The ad, remote-configuration and app-platform controllers do not exist yet: no service starts.
void ThirdPartyManager::InitializeControllers() {}

}  // namespace Korvanta
