#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine

namespace Korvanta {

class ActiveRaceHolderSO;
class RaceSO;
namespace UI {
class SpriteUIAddressableAtlas;
}

// One race's card on the level map. A click makes it the chosen race; when the player came from the
// garage's play button (the vehicle is chosen) the race starts at once, otherwise the screen graph
// takes the player on to the garage.
class RaceCardController : public UIComponent {
public:
    // Designer-set.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> raceIdText;  // the race's number in its category, from 1
    Engine::Ref<UI::SpriteUIAddressableAtlas> raceThumbnail;
    Engine::Ref<Engine::SceneObject> lockPanel;

    using UIComponent::Init;
    // `index`: the race's place in its category. Pooled cards are set up again at every use; the
    // click is bound once however often.
    void Init(RaceSO* race, int index, bool isEnable);
    void OnClick();

    RaceSO* Race() const { return _race.Get(); }

    // Also when it goes back to its pool: the picture is let go.
    void OnDisable() override;

private:
    // Run time.
    Engine::Ref<RaceSO> _race;
    Engine::Ref<ActiveRaceHolderSO> _activeRaceHolder;
};

}  // namespace Korvanta
