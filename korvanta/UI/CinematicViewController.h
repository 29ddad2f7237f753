#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class Canvas;
}

namespace Korvanta {

// The small view over a race's intro cinematic, with its skip button.
class CinematicViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<Engine::Canvas> canvas;  // the overlay's canvas

    // Called by the intro cinematic; does nothing once this view or its canvas is gone.
    void SetCanvasVisibility(bool isActive);
    // Bound to the skip button.
    void OnSkipButtonClick();
};

}  // namespace Korvanta
