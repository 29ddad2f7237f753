#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Korvanta {

// The HUD's repair warning: once the vehicle needs repair, a countdown that loses the race when it
// runs out unless the vehicle is repaired first. In free roam it shows without a countdown and never
// fails the race. A new warning waits until the last one has been over for a while, so a burst of
// damage reports starts one countdown.
class WarningUIController : public UIComponent {
public:
    static constexpr float CooldownTime = 2.0f;  // seconds of scaled time between two warnings

    // Designer-set.
    Engine::Ref<Engine::Canvas> canvas;    // the warning's canvas
    Engine::Ref<Engine::Text> timerText;   // the countdown's whole seconds

    using UIComponent::Init;
    // Starts a warning of `duration` seconds (scaled time); refused during the cool-down after the
    // last one and while one runs.
    void Init(float duration);
    // Counts the warning down, or the cool-down up while none runs; the race is lost when 1 s or
    // less is left.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time
    // Reports the repair offer as seen.
    void Show() override;
    void Hide() override;

    // Run-time state.
    bool IsActive() const { return _isActive; }
    float Timer() const { return _timer; }                  // seconds left
    float CooldownTimer() const { return _cooldownTimer; }  // seconds without a countdown

private:
    // Run-time state.
    bool _isActive = false;
    float _timer = 0;          // seconds
    float _cooldownTimer = 0;  // seconds
    bool _isFreeRoam = false;
};

}  // namespace Korvanta
