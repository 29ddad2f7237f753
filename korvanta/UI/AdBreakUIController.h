#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Korvanta {

// Free roam's ad break: after a remotely set interval of play, and only when an interstitial is
// ready, a short on-screen countdown (3, 2, 1) and then the request of a free-roam interstitial,
// which still passes the ad controller's own timer. The in-race view initialises it only in free
// roam; uninitialised it does nothing.
class AdBreakUIController : public UIComponent {
public:
    static constexpr float CountdownStart = 4.0f;  // seconds; the countdown ends at 1.0 s left
    static constexpr const char* IntervalKey = "free_roam_adbreak";

    // Designer-set.
    Engine::Ref<Engine::Canvas> canvas;   // the countdown's canvas
    Engine::Ref<Engine::Text> timerText;  // its whole seconds

    // Reads the interval from the remote configuration and starts the play timer.
    void Init() override;
    void UpdateInit(float deltaTime) override;  // seconds, the in-race view's scaled frame time
    // Raises AdBreak: the HUD hides its repair warning.
    void Show() override;
    void Hide() override;

    void ResetTimers();
    // ResetTimers and the free-roam interstitial's request; the per-frame step does the same itself.
    void OnCountdownIsOver();

    // Run-time state.
    bool IsCountdownActive() const { return _isCountdownActive; }
    float AdTimer() const { return _adTimer; }            // seconds
    float AdTimerLimit() const { return _adTimerLimit; }  // seconds
    float CountdownTimer() const { return _countdownTimer; }  // seconds

private:
    // Run-time state.
    bool _isCountdownActive = false;
    float _adTimer = 0;                         // seconds of play since the last break or failed attempt
    float _adTimerLimit = 0;                    // seconds
    float _countdownTimer = CountdownStart;     // seconds
};

}  // namespace Korvanta
