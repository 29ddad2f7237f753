/*
 * Sets up the whole card from one answer: Init asks IsUnlocked once, fills either the progress or
 * the lock text, and switches the button and panels to match. IsUnlocked and OnClick are virtual,
 * so a derived card can change the rule or the click and keep this layout.
 */
#include "korvanta/UI/RaceModeCardController.h"

#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/Helper/LocalizationHelper.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace Korvanta {

void RaceModeCardController::Init() {
    UIComponent::Init();
    const bool unlocked = IsUnlocked();
    const RaceCategoryListHolderSO* category = raceCategoryHolder.Get();
    if (unlocked) {
        // The index is shown as it is, with no 1 added: index 2 in a category of 5 races reads
        // 2/5.
        if (currentRaceCountText && category)
            currentRaceCountText->SetText(std::to_string(category->ActiveRaceIndex()) + "/" + std::to_string(category->Races().size()));
    } else if (lockInfoText) {
        // With no required category set, the name put in place of X is empty.
        const RaceCategoryListHolderSO* required = requiredRaceCategoryHolder.Get();
        lockInfoText->SetText(Helper::LocalizationHelper::GetTranslation("COMPLETE_X_MODE", {{"X", required ? required->CategoryName() : ""}}));
    }
    if (button) button->SetInteractable(unlocked);
    if (raceCountPanel) raceCountPanel->SetActive(unlocked);
    if (blackBackground) blackBackground->SetActive(!unlocked);
    if (lockPanel) lockPanel->SetActive(!unlocked);
    if (thumbnail && category) thumbnail->Init(category->Thumbnail(), "Object");
}

// With this answer the lock text is filled only for a derived card that overrides it.
bool RaceModeCardController::IsUnlocked() { return true; }

void RaceModeCardController::OnClick() {
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance()) globals->SetSelectedRaceCategory(raceCategory);
    // Sent after the category is stored, so whatever reacts to the event finds the new choice.
    Engine::ScreenGraph::SendGameEvent(Helper::GameEventNameStrings::OnGoToLevels);
}

void RaceModeCardController::OnDestroy() {
    if (thumbnail) thumbnail->ReleaseAddressable();
}

}  // namespace Korvanta
