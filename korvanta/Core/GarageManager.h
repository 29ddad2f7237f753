#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Root of the garage scene. It announces itself when enabled; the main-menu root then calls Init.
class GarageManager : public Engine::Component {
public:
    void OnEnable() override;
    virtual void Init();
};

}  // namespace Korvanta
