#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

// The interface that lives on the persistent root (the loading popup among it). The persistent
// root calls UpdateInit every frame.
class GlobalUIManager : public Engine::Component, public IInit, public IUpdateInit {
public:
    void Init() override;
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time
};

}  // namespace Korvanta
