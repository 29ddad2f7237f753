#pragma once

#include "engine/Objects/Component.h"

namespace Korvanta {

// Measures the time spent in the racing scene, in scaled game time (a pause or the race end's slow
// motion adds next to nothing), and adds it to the free-roam play-time total when asked: the pause
// view's home button does so as the player leaves free roam. The first live instance is the one
// others find.
class FreeRoamPlaytime : public Engine::Component {
public:
    // The registered instance, or null when none is registered or it has been destroyed.
    static FreeRoamPlaytime* Instance();

    void Awake() override;
    void OnEnable() override;

    // Adds the game time since this component was enabled to the global free-roam total; the
    // measure is not restarted, so a second call adds the whole time again.
    void CalculatePlaytime();

    float StartTime() const { return _startTime; }  // seconds of game time since start

private:
    // Run-time state.
    float _startTime = 0.0f;  // seconds of game time since start
};

}  // namespace Korvanta
