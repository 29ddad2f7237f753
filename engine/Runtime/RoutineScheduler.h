#pragma once

#include <cstddef>
#include <string>

#include "engine/Runtime/Routine.h"

namespace Engine {

class Component;

// Runs every started routine. Components start theirs through Component::StartRoutine; engine code
// with no component may start one with a null owner (it then runs until it ends or is stopped).
class RoutineScheduler {
public:
    // Runs the body up to its first co_await. With an owner, the routine stops when the owner's
    // object is deactivated or destroyed; an owner that is not active in the hierarchy refuses the
    // start with a warning (invalid handle).
    static RoutineHandle Start(Routine routine, Component* owner);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component* owner);
    static bool IsRunning(RoutineHandle handle);
    static std::size_t RunningCount();

    // Frame-loop phases.
    static void ResumeFrameWaits();  // next frame, seconds, realtime, until
    static void ResumeEndOfFrame();
    static void ResumeFixedUpdate();

    // Ends every routine without resuming it (engine reset).
    static void Clear();
};

}  // namespace Engine
