#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class Canvas;
}

namespace Korvanta {

// The HUD view shown while a race is driven. The race flow switches its canvas off at the race end
// and on again after an extra chance; the intro cinematic hides it while it plays.
class InRaceViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<Engine::Canvas> canvas;  // the HUD's canvas

    void SetCanvasVisibility(bool isActive);
};

}  // namespace Korvanta
