#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Canvas;
}

namespace Korvanta {

// The in-race HUD. For now only its canvas, which the intro cinematic and the race flow switch.
class InRaceViewController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Canvas> canvas;  // the HUD's

    // Enables or disables the HUD's canvas.
    void SetCanvasVisibility(bool isActive);
};

}  // namespace Korvanta
