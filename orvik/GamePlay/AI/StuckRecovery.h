#pragma once

namespace Orvik {

struct BaseAIConfig;

// How a computer driver gets going again when it is stuck: after ReverseWaitTime seconds of not
// moving with its foot down it backs out for ReverseTime seconds; stuck again sooner than
// BetweenReverseTimeForReset seconds after the last backing out ended, its vehicle is put back on
// its wheels instead. The driver decides what backing out does with its controls.
class StuckRecovery {
public:
    enum class Action {
        None,     // driving on (or still waiting to call it stuck)
        BackOut,  // backing out starts now
        Reset,    // put the vehicle back on its wheels now
    };

    static constexpr float StuckSpeed = 1.0f;   // m/s: slower than this counts as not moving
    static constexpr float StuckPedal = 0.1f;   // total pedal above which the driver wants to move

    // The stuck test of a forward step, with the vehicle's speed (m/s) and the driver's total
    // pedal after this step's decisions.
    Action Test(const BaseAIConfig& config, float speed, float pedal, float dt, float now);
    // One step of backing out; Reverse turns off once ReverseTime has passed.
    void ReverseStep(const BaseAIConfig& config, float dt, float now);

    bool Reverse() const { return _reverse; }
    float ReverseTimer() const { return _reverseTimer; }        // s stuck, then s backing out
    float LastReverseTime() const { return _lastReverseTime; }  // s of game time when the last backing out ended

private:
    // Run-time state.
    bool _reverse = false;
    float _reverseTimer = 0.0f;     // s
    float _lastReverseTime = 0.0f;  // s; 0 at start, so stuck in the first seconds resets at once
};

}  // namespace Orvik
