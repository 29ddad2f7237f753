#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Applies the saved graphics quality level. Initialised last at start-up, after the save load.
class GlobalSettingsManager : public Engine::Component {
public:
    virtual void Init();
};

}  // namespace Korvanta
