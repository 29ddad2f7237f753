#include "orvik/GamePlay/Controls/ScriptedDriver.h"

#include "engine/Physics/Collider.h"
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

void ScriptedDriver::OnBoosterArea(bool isEnter) {
    _hubStep = Engine::Time::GameTimeAsDouble();
    _hubIsEnter = isEnter;
    Match();
}

void ScriptedDriver::OnTriggerEnter(Engine::Collider& other) {
    if (!other.IsTrigger()) return;
    _ownEnterStep = Engine::Time::GameTimeAsDouble();
    Match();
}

void ScriptedDriver::OnTriggerExit(Engine::Collider& other) {
    if (!other.IsTrigger()) return;
    _ownExitStep = Engine::Time::GameTimeAsDouble();
    Match();
}

void ScriptedDriver::Match() {
    // The booster and the car hear of their contact in the same dispatch, in either order.
    if (_hubStep < 0.0 || _hubStep != (_hubIsEnter ? _ownEnterStep : _ownExitStep)) return;
    _inBoosterArea = _hubIsEnter;
    _hubStep = -1.0;
}

}  // namespace Orvik
