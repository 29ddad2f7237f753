#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/PopupController.h"

namespace Engine {
class Popup;
class Text;
}  // namespace Engine

namespace Korvanta {

namespace UI {
class SpriteUIAddressableAtlas;
}

// The popup that announces a race category the player has just opened, with the category's
// picture and a play button that goes on to the next race.
class RaceModeUnlockPopupController : public PopupController {
public:
    using PopupController::Init;

    static constexpr const char* LevelsUnlockedKey = "X_LEVELS_UNLOCKED";  // its parameter "X": the category's name

    // Designer-set.
    Engine::Ref<Engine::Popup> uiPopup;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<UI::SpriteUIAddressableAtlas> thumbnail;

    // The category at that index of the race database: its announcement and its thumbnail. An
    // index the database does not have leaves the popup empty, with an error line.
    void Init(int raceCategoryIndex);
    void Show() override;
    // Also lets go of the thumbnail.
    void Hide() override;

    // Bound to the popup's play button: hides it, empties the screen graph, asks the race flow for
    // the next race and for the level-end interstitial.
    void OnPlayButtonClick();
};

}  // namespace Korvanta
