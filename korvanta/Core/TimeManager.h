#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

// Owner of the engine's global time scale: running (1), slow motion (0.01) and paused (0). A pause
// leaves the slow-motion flag as it was, so releasing after a pause in slow motion returns to 1.
// Scaled timers, tweens and physics steps follow the scale; real-time waits do not.
// The latest instance to Init takes over.
class TimeManager : public Engine::Component, public IInit {
public:
    static constexpr float SlowTimeScale = 0.01f;  // multiplier of real time in slow motion

    static TimeManager* Instance();

    void Init() override;

    void PauseTime();
    void SlowTime();
    void ReleaseTime();
    // Slow motion for the end of a race, then SlowTime(true) on the hub: its listeners see the new
    // scale already in place.
    void SlowTimeForRaceEnd();

    bool IsSlowTime() const { return _isSlowTime; }

private:
    bool _isSlowTime = false;
};

}  // namespace Korvanta
