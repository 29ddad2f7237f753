#include "korvanta/UI/InRaceViewController.h"

#include "engine/UI/Canvas.h"

namespace Korvanta {

void InRaceViewController::SetCanvasVisibility(bool isActive) {
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(isActive);
}

}  // namespace Korvanta
