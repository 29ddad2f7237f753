#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/Buttons/ButtonController.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Korvanta {

class GlobalVariablesHolderSO;

// The sound switch as a button: each click toggles sound on or off, saves it and shows the state.
class SoundOnOffButton : public ButtonController {
public:
    // Designer-set.
    Engine::Ref<Engine::SceneObject> on;   // shown while sound is on
    Engine::Ref<Engine::SceneObject> off;  // shown while it is off
    Engine::Ref<Engine::Text> text;        // may be empty

    void Init() override;
    // Listener volume 1 or 0, the on and off objects, the label.
    void SetAudioListener();
    // "SOUNDS" : "ON" or "OFF", translated; nothing without a label.
    void SetText();
    void OnClick() override;

private:
    // Run time.
    Engine::Ref<GlobalVariablesHolderSO> _globalVariables;
};

}  // namespace Korvanta
