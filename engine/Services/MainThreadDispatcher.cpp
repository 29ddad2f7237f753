#include "engine/Services/MainThreadDispatcher.h"

#include <deque>
#include <exception>
#include <mutex>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"

namespace Engine {

namespace {

struct DispatcherState {
    std::mutex mutex;
    std::deque<MainThreadDispatcher::Action> queue;
};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

// Registered while the program starts (single-threaded, as the frame loop's hook list requires).
// Queued work refers to objects of the run being torn down, so a reset drops it unrun.
const int g_drainHook = FrameLoop::AddHook(FrameStage::PreUpdate, 0, [] { MainThreadDispatcher::Drain(); },
                                           "MainThreadDispatcher");
const int g_resetHook = RegisterResetHook([] { MainThreadDispatcher::Clear(); });

}  // namespace

void MainThreadDispatcher::Enqueue(Action action) {
    if (!action) return;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.queue.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
    auto& state = State();
    std::deque<Action> batch;
    {
        std::lock_guard lock(state.mutex);
        batch.swap(state.queue);
    }
    for (Action& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadDispatcher: a queued action threw: ") + e.what());
        } catch (...) {
            Log::Error("MainThreadDispatcher: a queued action threw an unknown exception");
        }
    }
}

std::size_t MainThreadDispatcher::PendingCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.queue.size();
}

void MainThreadDispatcher::Clear() {
    auto& state = State();
    std::deque<Action> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.queue);
    }
    // Destroyed outside the lock: a captured object's destructor may queue again.
}

}  // namespace Engine
