/*
 * Resets the engine in a fixed order with the registered hooks last, so settings a hook makes are
 * not overwritten by Application::Reset().
 */
#include "engine/Runtime/EngineReset.h"

#include "engine/Objects/Lifecycle.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/RoutineScheduler.h"

namespace Engine {

void ResetEngine() {
    Lifecycle::Reset();
    RoutineScheduler::Clear();
    FrameLoop::ResetClock();
    Application::Reset();
    for (auto& hook : ResetHooks::Snapshot()) {
        if (hook) Lifecycle::Guard(nullptr, "reset hook", hook);
    }
}

}  // namespace Engine
