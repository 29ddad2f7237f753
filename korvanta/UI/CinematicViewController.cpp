/*
 * Switches the overlay's canvas when the cinematic asks and hands a click on skip to the
 * EventManager.
 */
#include "korvanta/UI/CinematicViewController.h"

#include "engine/UI/Canvas.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void CinematicViewController::SetCanvasVisibility(bool isActive) {
    if (!IsAlive()) return;
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(isActive);
}

void CinematicViewController::OnSkipButtonClick() { EventManager::SkipCinematic(); }

}  // namespace Korvanta
