/*
 * Fills a column with race cards and, after the last race of a category with an odd number of
 * races, an end marker. Cards are taken from a pool and go back to it in Hide, while the marker is
 * instantiated and destroyed. Hide leaves the column empty, so its cards have to be created again
 * before the next show.
 */
#include "korvanta/UI/VerticalLevelUIController.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/UI/ElementBaseInstantiationHelper.h"
#include "korvanta/UI/LayoutHelperManager.h"
#include "korvanta/UI/RaceCardController.h"

namespace Korvanta {

void VerticalLevelUIController::CreateLevelButton(int index, RaceSO* race) {
    RaceCardController* card = ElementBaseInstantiationHelper::InstantiateElementBaseOnPool<RaceCardController>(
        raceCardTemplate, [race, index](RaceCardController& c) { c.Init(race, index, true); }, GetTransform(), true);
    _raceCardControllers.emplace_back(card);
    const RaceCategoryListHolderSO* category = race ? race->RaceCategoryListHolder() : nullptr;
    if (!category) return;
    const int count = static_cast<int>(category->Races().size());
    // With 5 races, index 4 is the last one and 5 is odd, so the marker is made; with 6 races no
    // index makes one.
    if (count % 2 == 1 && count == index + 1) CreateEndLevelButton();
}

void VerticalLevelUIController::CreateEndLevelButton() {
    _endOfRaceButton = Engine::Instantiate(endMarkerTemplate, Engine::Vector3::zero(), Engine::Quaternion::identity(), GetTransform());
}

void VerticalLevelUIController::Show() {
    if (LayoutHelperManager* layout = layoutHelperManager.Get()) layout->Show();
    UIComponent::Show();
}

void VerticalLevelUIController::Hide() {
    for (auto it = _raceCardControllers.rbegin(); it != _raceCardControllers.rend(); ++it)
        if (*it) ElementBaseInstantiationHelper::DeSpawnElementBaseOnPool(it->Get(), true);
    // Returned cards may soon serve another column, so they are forgotten here and a second Hide
    // cannot return them again.
    _raceCardControllers.clear();
    if (Engine::SceneObject* marker = _endOfRaceButton.Get()) {
        // Off the column at once, so a column taken from the pool again this frame has no marker.
        marker->GetTransform()->SetParent(nullptr);
        Engine::Destroy(marker);
    }
    _endOfRaceButton = nullptr;
    UIComponent::Hide();
}

}  // namespace Korvanta
