#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Owner of the one enabled set of game input actions.
class GlobalInputManager : public Engine::Component {
public:
    virtual void Init();
};

}  // namespace Korvanta
