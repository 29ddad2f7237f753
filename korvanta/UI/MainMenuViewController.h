#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class TweenAnimation;
}

namespace Korvanta {

class ActiveRaceHolderSO;

// The main menu. Each visit starts the choice of race afresh (the chosen vehicle stays); its buttons
// to the garage, the modes and the settings are the screen graph's, bound in the editor.
class MainMenuViewController : public ViewController {
public:
    // Designer-set.
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;

    // No race chosen, no vehicle chosen in the garage for one; the animations from the start.
    void Show() override;

private:
    // Run time.
    Engine::Ref<ActiveRaceHolderSO> _activeRaceHolder;
};

}  // namespace Korvanta
