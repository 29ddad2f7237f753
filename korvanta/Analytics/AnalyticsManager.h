#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// The analytics fan-out on the persistent root. The start-up initialises it first of all managers,
// because the save load reports once-only events through it.
class AnalyticsManager : public Engine::Component {
public:
    virtual void Init();
};

}  // namespace Korvanta
