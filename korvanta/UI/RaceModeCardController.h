#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/ScriptableObjects/RaceCategory.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine

namespace Korvanta {

class RaceCategoryListHolderSO;
namespace UI {
class SpriteUIAddressableAtlas;
}

// One race category's card in the mode selection: open, it shows how far the player has come in it
// and leads to its level map; locked, it is dimmed with what would open it.
class RaceModeCardController : public UIComponent {
public:
    // Designer-set.
    RaceCategory raceCategory = RaceCategory::Undefined;  // what the card opens
    Engine::Ref<RaceCategoryListHolderSO> raceCategoryHolder;
    Engine::Ref<RaceCategoryListHolderSO> requiredRaceCategoryHolder;  // whose progress the lock refers to
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> currentRaceCountText;  // "2/5"
    Engine::Ref<Engine::Text> lockInfoText;
    Engine::Ref<Engine::SceneObject> raceCountPanel;
    Engine::Ref<Engine::SceneObject> blackBackground;
    Engine::Ref<Engine::SceneObject> lockPanel;
    Engine::Ref<UI::SpriteUIAddressableAtlas> thumbnail;

    // Refreshes the card from the progress (the mode view calls it at every show).
    void Init() override;
    // Every category card is open.
    virtual bool IsUnlocked();
    // Bound to the card's button: the category chosen, on to its level map.
    virtual void OnClick();

    void OnDestroy() override;
};

}  // namespace Korvanta
