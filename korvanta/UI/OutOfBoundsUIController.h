#pragma once

#include "engine/Core/Delegate.h"
#include "engine/Objects/Ref.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class Canvas;
class Text;
}  // namespace Engine

namespace Korvanta {

// The HUD's out-of-bounds countdown. The track's zones report the vehicle's entry and exit; after a
// zone's grace time the countdown shows, and when it runs out the vehicle is put back through a
// respawn. Zone 0 is the one the vehicle cannot drive out of: once it has been reported, every other
// zone is ignored for the rest of the racing scene.
class OutOfBoundsUIController : public UIComponent {
public:
    using ShownCallback = Engine::Delegate<void(bool)>;  // true when the countdown shows, false when it hides

    // Designer-set.
    Engine::Ref<Engine::Canvas> canvas;   // the countdown's panel
    Engine::Ref<Engine::Text> timerText;  // its whole seconds

    using UIComponent::Init;
    // One zone's report. Every report (re)subscribes the respawn handler; the zone rule then decides
    // whether it counts. An accepted entry restarts the grace time and the countdown of `duration`
    // seconds, an accepted exit hides the countdown.
    void Init(int id, bool isActive, float waitTime, float duration, ShownCallback onOutOfBoundsUIActive);  // seconds
    // The grace time, then the countdown; scaled time.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time
    // The countdown shows: the vehicle's stuck checks pause and the caller hears true.
    void Show() override;
    // Back to inactive; the zone last accepted stays remembered.
    void Hide() override;

    // Raises Respawn(false); nothing in the game calls it.
    void OnTimeIsUp();
    // The panel's restart: the vehicle is put back without using a respawn.
    void OnRestartButtonClick();

    void OnDestroy() override;

    // Run-time state.
    int ActiveId() const { return _activeId; }
    bool IsActive() const { return _isActive; }
    bool IsCountdownActive() const { return _isCountdownActive; }
    float CountdownTimer() const { return _countdownTimer; }  // seconds left

private:
    bool Accepts(int id, bool isActive) const;
    void OnRespawn(bool isExtraChance);
    Engine::Delegate<void(bool)> RespawnHandler() { return {this, &OutOfBoundsUIController::OnRespawn}; }

    // Run-time state.
    int _activeId = -1;
    bool _isActive = false;
    bool _isCountdownActive = false;
    float _waitTimer = 0;       // seconds since the accepted entry
    float _waitTime = 0;        // seconds of grace before the countdown shows
    float _countdownTimer = 0;  // seconds
    ShownCallback _onOutOfBoundsUIActive;
    int _raceIndex = -1;
};

}  // namespace Korvanta
