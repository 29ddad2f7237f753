#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Korvanta {

class BlurredBackground;
class GraphicSlider;
class SoundOnOffSlider;

// The settings: sound on or off and the graphics quality, over a blurred picture of the showroom,
// which stands still (time stopped) exactly while the view is open.
class SettingsViewController : public ViewController {
public:
    // Designer-set.
    Engine::Ref<SoundOnOffSlider> soundOnOffSlider;
    Engine::Ref<GraphicSlider> graphicSlider;
    Engine::Ref<BlurredBackground> blurredBackground;
    Engine::Ref<Engine::Text> versionText;  // "v" and the application's version
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;

    void Init() override;
    void Show() override;
    void Hide() override;
};

}  // namespace Korvanta
