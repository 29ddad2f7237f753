#include "korvanta/Analytics/AnalyticsManager.h"

namespace Korvanta {

// No analytics service is connected yet, so there is nothing to start.
void AnalyticsManager::Init() {}

}  // namespace Korvanta
