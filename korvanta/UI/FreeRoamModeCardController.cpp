/*
 * Opens free roam once the required category has enough progress, and sets up the race on a click.
 * Init reads the threshold before the base Init runs, so any use the base makes of IsUnlocked sees
 * the remote value. OnClick fills in the race and category first, then goes to the garage or
 * starts the race.
 */
#include "korvanta/UI/FreeRoamModeCardController.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/Helper/LocalizationHelper.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/UI/RaceStarter.h"

namespace Korvanta {

void FreeRoamModeCardController::Init() {
    if (const GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance())
        requiredCompleteLevels = globals->GetRemoteValue<int>("free_roam_unlock");
    RaceModeCardController::Init();
    if (raceCountPanel) raceCountPanel->SetActive(false);
    if (lockInfoText)
        lockInfoText->SetText(Helper::LocalizationHelper::GetTranslation("COMPLETE_X_LEVELS", {{"X", std::to_string(requiredCompleteLevels)}}));
    const RaceCategoryListHolderSO* required = requiredRaceCategoryHolder.Get();
    // The active race index stands for the completed levels: index 2 with a threshold of 3 shows
    // "2/3", the same pair that IsUnlocked compares.
    if (lockInfoRequirementCountText && required)
        lockInfoRequirementCountText->SetText(std::to_string(required->ActiveRaceIndex()) + "/" + std::to_string(requiredCompleteLevels));
}

bool FreeRoamModeCardController::IsUnlocked() {
    const RaceCategoryListHolderSO* required = requiredRaceCategoryHolder.Get();
    // With no required category set, the card stays locked whatever the threshold.
    return required && required->ActiveRaceIndex() >= requiredCompleteLevels;
}

void FreeRoamModeCardController::OnClick() {
    const RaceCategoryListHolderSO* category = raceCategoryHolder.Get();
    if (!category || category->Races().empty() || !category->Races().front()) {
        Engine::Log::Error(GetSceneObject()->GetName() + ": the free-roam card's category has no race");
        return;
    }
    ReferenceManager* refs = ReferenceManager::Instance();
    // Set before the garage opens, because the garage's play button starts the race at once when
    // the holder has one.
    if (ActiveRaceHolderSO* holder = refs ? refs->ActiveRaceHolder() : nullptr) holder->SetData(category->Races().front().Get());
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    if (!globals) return;
    globals->SetSelectedRaceCategory(RaceCategory::FreeRoam);
    if (!globals->IsVehicleSelectedFromGarageInMainMenu()) {
        Engine::ScreenGraph::SendGameEvent(Helper::GameEventNameStrings::OnGoToGarage);
        return;
    }
    // The flag serves one start; the next click goes by way of the garage again unless the garage
    // has set it anew.
    globals->SetIsVehicleSelectedFromGarageInMainMenu(false);
    RaceStarter::StartRace();
}

}  // namespace Korvanta
