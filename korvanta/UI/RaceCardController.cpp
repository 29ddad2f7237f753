/*
 * Fills a level-map card for one race and acts on its click. Init keeps the race and the active
 * race holder; OnClick writes the one into the other, then reads the garage flag to decide whether
 * to start the race itself. OnDisable releases the thumbnail, so a reused card needs Init again.
 */
#include "korvanta/UI/RaceCardController.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/UI/RaceStarter.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace Korvanta {

void RaceCardController::Init(RaceSO* race, int index, bool isEnable) {
    _race = race;
    ReferenceManager* refs = ReferenceManager::Instance();
    _activeRaceHolder = refs ? refs->ActiveRaceHolder() : nullptr;
    if (raceIdText) raceIdText->SetText(std::to_string(index + 1));
    if (Engine::Button* b = button.Get()) {
        const Engine::Delegate<void()> click(this, &RaceCardController::OnClick);
        // Removed before it is added, so a card set up three times still reacts once to a click.
        b->onClick.RemoveListener(click);
        b->onClick.AddListener(click);
        b->SetInteractable(isEnable);
    }
    if (lockPanel) lockPanel->SetActive(!isEnable);
    if (raceThumbnail && race) raceThumbnail->Init(race->RaceThumbnail(), "Object");
}

void RaceCardController::OnClick() {
    // Stored before the flag is tested, because the race must be chosen on both paths.
    if (ActiveRaceHolderSO* holder = _activeRaceHolder.Get()) holder->SetData(_race.Get());
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    if (!globals || !globals->IsVehicleSelectedFromGarageInMainMenu()) return;
    // Cleared so that a vehicle picked in the garage counts for one start only.
    globals->SetIsVehicleSelectedFromGarageInMainMenu(false);
    RaceStarter::StartRace();
}

void RaceCardController::OnDisable() {
    if (raceThumbnail) raceThumbnail->ReleaseAddressable();
}

}  // namespace Korvanta
