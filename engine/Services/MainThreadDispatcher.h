#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Hands work from any thread to the main thread. The frame loop drains the queue once per frame
// (in its PreUpdate stage, before any Update); an action queued while the queue drains waits for the
// next frame, so an action that queues itself again runs once per frame instead of spinning.
class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    // Safe from any thread; actions run in the order queued.
    static void Enqueue(Action action);

    // Main thread only. Runs what was queued before the call; an action that throws is logged at
    // error level and the others still run.
    static void Drain();

    static std::size_t PendingCount();
    // Drops every queued action without running it (engine reset).
    static void Clear();
};

}  // namespace Engine
