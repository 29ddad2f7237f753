/*
 * One timer counts stuck time in Test and then backing-out time in ReverseStep, so it is zeroed at
 * each change of phase.
 */
#include "orvik/GamePlay/AI/StuckRecovery.h"

#include "orvik/GamePlay/AI/BaseAIConfig.h"

namespace Orvik {

StuckRecovery::Action StuckRecovery::Test(const BaseAIConfig& config, float speed, float pedal, float dt, float now) {
    if (!(speed < StuckSpeed && pedal > StuckPedal)) {
        _reverseTimer = 0.0f;
        return Action::None;
    }
    if (_reverseTimer < config.ReverseWaitTime) {
        _reverseTimer += dt;
        return Action::None;
    }
    _reverseTimer = 0.0f;
    // With a threshold of 6 s and the last backing out ended at 10 s, 14 s gives Reset and 17 s
    // BackOut.
    if (now - _lastReverseTime > config.BetweenReverseTimeForReset) {
        _reverse = true;
        return Action::BackOut;
    }
    return Action::Reset;
}

void StuckRecovery::ReverseStep(const BaseAIConfig& config, float dt, float now) {
    if (_reverseTimer < config.ReverseTime) {
        _reverseTimer += dt;
        return;
    }
    _lastReverseTime = now;
    _reverseTimer = 0.0f;
    _reverse = false;
}

}  // namespace Orvik
