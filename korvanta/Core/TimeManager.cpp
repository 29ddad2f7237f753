/*
 * Sets the engine's time scale to fixed values and tracks slow motion in a separate flag, which
 * PauseTime leaves alone.
 */
#include "korvanta/Core/TimeManager.h"

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

namespace {
// Held as a Ref, so Instance() gives null once the registered component has been destroyed.
Engine::Ref<TimeManager> g_instance;
}  // namespace

TimeManager* TimeManager::Instance() { return g_instance.Get(); }

void TimeManager::Init() { g_instance = this; }

void TimeManager::PauseTime() { Engine::Time::SetTimeScale(0.0f); }

void TimeManager::SlowTime() {
    _isSlowTime = true;
    Engine::Time::SetTimeScale(SlowTimeScale);
}

void TimeManager::ReleaseTime() {
    _isSlowTime = false;
    Engine::Time::SetTimeScale(1.0f);
}

void TimeManager::SlowTimeForRaceEnd() {
    SlowTime();
    EventManager::SlowTime(true);
}

}  // namespace Korvanta
