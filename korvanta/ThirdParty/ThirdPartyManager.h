#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Starts the ad controller, the remote configuration and the app platform.
class ThirdPartyManager : public Engine::Component {
public:
    virtual void InitializeControllers();
};

}  // namespace Korvanta
