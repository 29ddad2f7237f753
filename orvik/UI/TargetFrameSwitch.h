#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/IPointerClickHandler.h"

namespace Engine {
class Text;
}

namespace Orvik::UI {

// A demo switch of the frame-rate cap between 30 and 60 frames per second. It sets the engine's cap
// directly, beside the game's own setting, so it belongs in demo scenes only.
class TargetFrameSwitch : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr int MobileFrameRate = 30;   // frames per second at start on a phone
    static constexpr int DesktopFrameRate = 60;  // frames per second at start elsewhere

    // Designer-set.
    Engine::Ref<Engine::Text> CurrentFpsText;

    void Start() override;
    // 30 when the cap is 60, else 60.
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    void ShowCap();
};

}  // namespace Orvik::UI
