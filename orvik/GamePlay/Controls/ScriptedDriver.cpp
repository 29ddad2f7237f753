#include "orvik/GamePlay/Controls/ScriptedDriver.h"

#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"

namespace Orvik {

float ScriptedDriver::ScriptTime() const {
    // The clock starts at the first question, so a driver added mid-run plays from its beginning.
    if (!_started) {
        _started = true;
        _startTime = Engine::Time::FixedTime();
    }
    return Engine::Time::FixedTime() - _startTime;
}

void ScriptedDriver::OnEnable() { Korvanta::EventManager::OnBoosterArea.Add({this, &ScriptedDriver::OnBoosterArea}); }

void ScriptedDriver::OnDisable() { Korvanta::EventManager::OnBoosterArea.Remove({this, &ScriptedDriver::OnBoosterArea}); }

void ScriptedDriver::OnBoosterArea(bool isEnter) { _inBoosterArea = isEnter; }

}  // namespace Orvik
