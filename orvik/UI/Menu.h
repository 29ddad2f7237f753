#pragma once

#include <vector>

#include "engine/Input/Cursor.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/Utils/SceneField.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Orvik::UI {

// The demo scenes' menu: a button per scene that loads it, shown over the scene and, where it may
// hide, toggled with Escape; on a desktop the cursor is locked while the menu is hidden. It loads
// scenes itself, past the game's scene flow, so it belongs in demo scenes only.
class Menu : public Engine::Component {
public:
    struct ButtonScene {
        Engine::Ref<Engine::Button> Btn;
        SceneField Scene;
    };

    // Designer-set.
    std::vector<ButtonScene> ButtonScenes;
    bool CanHideMainMenu = false;
    Engine::Ref<Engine::SceneObject> MainParent, SplitScreenParent, HelpTextGO;
    // The parents of the two gamepad choices; there is no split screen, so they are never offered.
    Engine::Ref<Engine::SceneObject> GamepadPlayer1, GamepadPlayer2;
    Engine::CursorLockMode CursorMode = Engine::CursorLockMode::Locked;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowMenu(bool show);
};

}  // namespace Orvik::UI
