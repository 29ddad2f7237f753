#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class UIParticleSystem;
}

namespace Korvanta {

// The short celebration shown while time runs slowly past the finish, before the win view: its
// particle effects play while it shows (on unscaled time: the game runs at 0.01 meanwhile).
class PreWinViewController : public ViewController {
public:
    // Designer-set.
    std::vector<Engine::Ref<Engine::UIParticleSystem>> uiParticles;

    void Init() override;
    void Show() override;
    void Hide() override;
};

}  // namespace Korvanta
