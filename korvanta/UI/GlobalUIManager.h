#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

class LoadingUIController;

// The interface that lives for the whole run on the persistent root: it owns the loading UI, which
// shows the loading popup over every scene load and announces newly opened race modes.
class GlobalUIManager : public Engine::Component, public IInit, public IUpdateInit {
public:
    // Takes the loading UI controller linked in the reference manager and initialises it.
    void Init() override;
    // Every frame from the persistent root.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time

private:
    Engine::Ref<LoadingUIController> _loadingUIController;  // run time
};

}  // namespace Korvanta
