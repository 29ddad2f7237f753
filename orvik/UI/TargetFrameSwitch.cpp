/*
 * Sets the engine's frame-rate cap at start and flips it on a click, then writes the label from
 * the engine's own value.
 */
#include "orvik/UI/TargetFrameSwitch.h"

#include <string>

#include "engine/Runtime/Application.h"
#include "engine/UI/Text.h"
#include "orvik/Balance/GameSettings.h"

namespace Orvik::UI {

void TargetFrameSwitch::Start() {
    Engine::Application::SetTargetFrameRate(GameSettings::IsMobilePlatform ? MobileFrameRate : DesktopFrameRate);
    ShowCap();
}

void TargetFrameSwitch::OnPointerClick(Engine::PointerEventData&) {
    // Any cap other than 60 goes to 60: a cap of 45 set elsewhere becomes 60, not 30.
    const bool atDesktopRate = Engine::Application::TargetFrameRate() == DesktopFrameRate;
    Engine::Application::SetTargetFrameRate(atDesktopRate ? MobileFrameRate : DesktopFrameRate);
    ShowCap();
}

void TargetFrameSwitch::ShowCap() {
    if (Engine::Text* text = CurrentFpsText.Get()) text->SetText("Max FPS: " + std::to_string(Engine::Application::TargetFrameRate()));
}

}  // namespace Orvik::UI
