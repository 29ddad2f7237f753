#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// The main-menu interface. The main-menu root initialises and runs it once the garage has arrived.
class MainMenuUIController : public Engine::Component {
public:
    virtual void Init();
    virtual void Run();
};

}  // namespace Korvanta
