#include "korvanta/UI/CinematicViewController.h"

#include "engine/UI/Canvas.h"

namespace Korvanta {

void CinematicViewController::SetCanvasVisibility(bool isActive) {
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(isActive);
}

}  // namespace Korvanta
