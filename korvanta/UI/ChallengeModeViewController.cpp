/*
 * Lays out a race category as pooled columns on Show and takes them down on Hide. BuildMap fills
 * the column list and the active race index; the layout is then run before the list is centred, so
 * the new columns have their places by that time. The entry animation plays with the scroll limits
 * off until OnScrollViewAnimationComplete puts them back.
 */
#include "korvanta/UI/ChallengeModeViewController.h"

#include <string>

#include "engine/Animation/TweenAnimation.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/ElementBaseInstantiationHelper.h"
#include "korvanta/UI/LayoutHelperManager.h"
#include "korvanta/UI/ScrollListCentring.h"
#include "korvanta/UI/VerticalLevelUIController.h"
#include "korvanta/UI/ViewAnimations.h"

namespace Korvanta {

void ChallengeModeViewController::Init() {
    if (blurredBackground) blurredBackground->Init();
    ViewController::Init();
}

void ChallengeModeViewController::Show() {
    BuildMap();
    if (LayoutHelperManager* layout = layoutHelperManager.Get()) layout->EnableAndDisableLayoutImmediately();
    // Two races share a column, so race 5 centres column 2. Index 4 of 4 races also gives column
    // 2, which is the extra one that holds the end marker.
    if (scrollViewViewport && scrollViewContent) ScrollListCentring::CentreOn(*scrollViewViewport, *scrollViewContent, _activeRaceIndex / 2);
    if (blurredBackground) blurredBackground->Show();
    if (Engine::TweenAnimation* entry = scrollViewAnimation.Get()) {
        // Elastic movement would pull the content back towards its bounds while the entry
        // animation is moving it.
        if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->movementType = Engine::ScrollRect::MovementType::Unrestricted;
        entry->RecreateTweenAndPlay();
    }
    ViewAnimations::Play(animations, true);
    ViewController::Show();
}

void ChallengeModeViewController::Hide() {
    RemoveMap();
    if (blurredBackground) blurredBackground->Hide();
    ViewController::Hide();
}

void ChallengeModeViewController::OnScrollViewAnimationComplete() {
    if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->movementType = Engine::ScrollRect::MovementType::Elastic;
}

RaceCategoryListHolderSO* ChallengeModeViewController::SelectedCategory() const {
    const AllRacesHolderSO* races = AllRacesHolderSO::Instance();
    const GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    if (races && globals)
        for (const auto& category : races->Items())
            if (category && category->RaceCategory() == globals->SelectedRaceCategory()) return category.Get();
    // A missing races database or globals object ends here too; without the globals the logged
    // category is Undefined.
    Engine::Log::Error(GetSceneObject()->GetName() + ": no race category " +
                       std::to_string(static_cast<int>(globals ? globals->SelectedRaceCategory() : RaceCategory::Undefined)) +
                       " in the races database; the level map stays empty");
    return nullptr;
}

VerticalLevelUIController* ChallengeModeViewController::SpawnColumn() {
    VerticalLevelUIController* column = ElementBaseInstantiationHelper::InstantiateElementBaseOnPool<VerticalLevelUIController>(
        columnTemplate, scrollViewContent ? scrollViewContent->GetTransform() : nullptr, false);
    // Stored even when the spawn gave null, so that position c in the list stays column c for the
    // i / 2 lookup in BuildMap.
    _verticalLevelUIControllers.emplace_back(column);
    return column;
}

void ChallengeModeViewController::BuildMap() {
    // Reset before the lookup, so a missing category leaves zeros here and not the numbers of the
    // last show.
    _activeRaceIndex = 0;
    _raceCount = 0;
    const RaceCategoryListHolderSO* category = SelectedCategory();
    if (!category) return;
    const auto& races = category->Races();
    const int n = static_cast<int>(races.size());
    _activeRaceIndex = category->ActiveRaceIndex();
    _raceCount = n;
    // Rounds up: 5 races give 3 columns, the last with a single card, and 4 races give 2.
    const int columns = (n + 1) / 2;
    for (int c = 0; c < columns; ++c) SpawnColumn();
    for (int i = 0; i < n && i / 2 < columns; ++i) {
        VerticalLevelUIController* column = _verticalLevelUIControllers[static_cast<size_t>(i / 2)].Get();
        if (!column) continue;
        column->CreateLevelButton(i, races[static_cast<size_t>(i)].Get());
        if (i % 2 == 1) column->Show();
    }
    // An odd count has its marker already, under the last column's single card.
    if (n % 2 == 0)
        if (VerticalLevelUIController* column = SpawnColumn()) column->CreateEndLevelButton();
    for (const auto& column : _verticalLevelUIControllers)
        if (column) column->Show();
}

void ChallengeModeViewController::RemoveMap() {
    for (auto it = _verticalLevelUIControllers.rbegin(); it != _verticalLevelUIControllers.rend(); ++it)
        if (*it) ElementBaseInstantiationHelper::DeSpawnElementBaseOnPool(it->Get(), true);
    // SpawnColumn only appends, so the list must be empty before the next BuildMap, or i / 2 would
    // find the old entries.
    _verticalLevelUIControllers.clear();
}

}  // namespace Korvanta
