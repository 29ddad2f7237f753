/*
 * Announces the race category at a given index of the list of all races. Init looks the category
 * up and fills the text and picture, while Show and Hide drive the framework's popup. Hide also
 * releases the picture, so Init has to run again before the popup is next shown with one.
 */
#include "korvanta/UI/RaceModeUnlockPopupController.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/UI/Popup.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/Helper/LocalizationHelper.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace Korvanta {

void RaceModeUnlockPopupController::Init(int raceCategoryIndex) {
    PopupController::Init();
    AllRacesHolderSO* races = AllRacesHolderSO::Instance();
    // A missing holder counts as zero items, so every index fails the range test. With 4 items, 0
    // to 3 pass, while -1 and 4 give null.
    const int count = races ? static_cast<int>(races->Items().size()) : 0;
    RaceCategoryListHolderSO* category =
        raceCategoryIndex >= 0 && raceCategoryIndex < count ? races->Items()[static_cast<size_t>(raceCategoryIndex)].Get() : nullptr;
    if (!category) {
        Engine::Log::Error("RaceModeUnlockPopupController: no race category at index " + std::to_string(raceCategoryIndex));
        // The popup may still hold an earlier category, so its text and picture are cleared rather
        // than left to announce the wrong one.
        if (Engine::Text* label = text.Get()) label->SetText("");
        if (UI::SpriteUIAddressableAtlas* picture = thumbnail.Get()) picture->ReleaseAddressable();
        return;
    }
    if (Engine::Text* label = text.Get())
        label->SetText(Helper::LocalizationHelper::GetTranslation(LevelsUnlockedKey, {{"X", category->CategoryName()}}));
    if (UI::SpriteUIAddressableAtlas* picture = thumbnail.Get()) picture->Init(category->Thumbnail(), "Object");
}

void RaceModeUnlockPopupController::Show() {
    PopupController::Show();
    if (Engine::Popup* popup = uiPopup.Get()) popup->Show();
}

void RaceModeUnlockPopupController::Hide() {
    PopupController::Hide();
    if (Engine::Popup* popup = uiPopup.Get()) popup->Hide();
    if (UI::SpriteUIAddressableAtlas* picture = thumbnail.Get()) picture->ReleaseAddressable();
}

void RaceModeUnlockPopupController::OnPlayButtonClick() {
    // The popup is closed and its picture released before the next race is asked for.
    Hide();
    Engine::ScreenGraph::SendGameEvent(Helper::GameEventNameStrings::OnEmptyState);
    EventManager::NextRace();
    EventManager::ShowInterstitial(InterstitialType::LevelEnd);
}

}  // namespace Korvanta
