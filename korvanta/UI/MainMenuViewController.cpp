/*
 * Clears the last race choice at each show, then plays the animations.
 */
#include "korvanta/UI/MainMenuViewController.h"

#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/ViewAnimations.h"

namespace Korvanta {

void MainMenuViewController::Show() {
    ViewController::Show();
    ReferenceManager* refs = ReferenceManager::Instance();
    _activeRaceHolder = refs ? refs->ActiveRaceHolder() : nullptr;
    if (ActiveRaceHolderSO* holder = _activeRaceHolder.Get()) holder->ResetValues();
    // RaceCardController::OnClick starts a race at once when this flag is true, so a leftover true
    // would make the next card click bypass the garage.
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) globals->SetIsVehicleSelectedFromGarageInMainMenu(false);
    ViewAnimations::Play(animations, false);
}

}  // namespace Korvanta
