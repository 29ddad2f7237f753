#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Canvas;
}

namespace Korvanta {

// The small view over the intro cinematic. For now only its canvas, which the cinematic hides.
class CinematicViewController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::Canvas> canvas;  // of the cinematic overlay

    // Enables or disables the overlay's canvas.
    void SetCanvasVisibility(bool isActive);
};

}  // namespace Korvanta
