/*
 * Measures from the latest enabling to the moment of the call and adds the difference to the
 * global total. With a total of 100, enabled at 20 and asked at 50, the new total is 130.
 */
#include "korvanta/InRace/FreeRoamPlaytime.h"

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Time.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"

namespace Korvanta {

namespace {

Engine::Ref<FreeRoamPlaytime> g_instance;

}  // namespace

FreeRoamPlaytime* FreeRoamPlaytime::Instance() { return g_instance.Get(); }

void FreeRoamPlaytime::Awake() {
    if (!g_instance) g_instance = this;
}

// Enabling the component again restarts the measure.
void FreeRoamPlaytime::OnEnable() { _startTime = Engine::Time::GameTime(); }

void FreeRoamPlaytime::CalculatePlaytime() {
    if (GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance())
        globals->SetFreeRoamStartTime(globals->FreeRoamStartTime() + (Engine::Time::GameTime() - _startTime));
}

}  // namespace Korvanta
