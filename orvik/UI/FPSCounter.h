#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Text;
}

namespace Orvik::UI {

// Frames per second, counted over UpdateTime seconds of game time and shown on the text of its own
// object. While the game is paused it keeps the last figure.
class FPSCounter : public Engine::Component {
public:
    // Designer-set.
    float UpdateTime = 0.3f;  // seconds of scaled time per figure; 0 or less shows nothing

    // Run-time state.
    Engine::Ref<Engine::Text> Text;
    int FpsCount = 0;
    float Timer = 0;  // seconds of scaled time counted

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Orvik::UI
