/*
 * Calls SendEmptyState first and only then raises StartOver on the hub.
 */
#include "korvanta/UI/LastRaceWinViewController.h"

#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/RaceViewExits.h"

namespace Korvanta {

void LastRaceWinViewController::OnStartOverButtonClick() {
    RaceViewExits::SendEmptyState();
    EventManager::StartOver();
}

}  // namespace Korvanta
