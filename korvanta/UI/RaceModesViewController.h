#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class TweenAnimation;
}

namespace Korvanta {

class BackButton;
class BlurredBackground;
class RaceModeCardController;

// The mode selection: one card per race category and the free-roam card, refreshed from the
// progress at every show, over a blurred picture of the showroom.
class RaceModesViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<BlurredBackground> blurredBackground;
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;
    std::vector<Engine::Ref<RaceModeCardController>> raceModeCardControllers;
    Engine::Ref<BackButton> backButton;

    void Init() override;
    void Show() override;
    void Hide() override;
};

}  // namespace Korvanta
