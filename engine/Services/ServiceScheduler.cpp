/*
 * Holds each reply as a Countdown that queues itself on the main-thread dispatcher again every
 * frame until its frame and time have both come. It then notes the reply and runs the callback
 * there or posts it to a single worker thread. Schedule, Cancel and Countdown share a generation
 * and a pending count per service under one mutex; a countdown whose generation is outdated drops
 * itself. A frame hook waits for the worker before the dispatcher's next pass.
 */
#include "engine/Services/ServiceScheduler.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Core/Log.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"
#include "engine/Services/MainThreadDispatcher.h"
#include "engine/Services/ServiceRecord.h"

namespace Engine {

namespace {

// An exception that left a delivery on the worker thread would end the program; here it becomes an
// error line naming the service.
void RunGuarded(const std::string& service, const std::function<void()>& deliver) {
    try {
        deliver();
    } catch (const std::exception& e) {
        Log::Error("ServiceScheduler: a " + service + " callback threw: " + e.what());
    } catch (...) {
        Log::Error("ServiceScheduler: a " + service + " callback threw an unknown exception");
    }
}

// The services' own thread: one, so that deliveries keep their order.
class Worker {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
        // The thread starts with the first delivery, so a run that uses only main-thread replies
        // never creates it.
        if (!_thread.joinable()) _thread = std::jthread([this](std::stop_token stop) { Loop(stop); });
        // Loop and WaitIdle wait on the same condition variable, so waking just one waiter could
        // wake the wrong one.
        _changed.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(_mutex);
        // The queue is already empty while the last delivery runs, so _busy is needed to wait for
        // its end.
        _changed.wait(lock, [this] { return _queue.empty() && !_busy; });
    }

private:
    void Loop(std::stop_token stop) {
        std::unique_lock lock(_mutex);
        // After a stop request the wait still returns true while work is queued, so the remaining
        // deliveries run before the thread ends.
        while (_changed.wait(lock, stop, [this] { return !_queue.empty(); })) {
            std::function<void()> work = std::move(_queue.front());
            _queue.pop_front();
            _busy = true;
            // Unlocked while the work runs, so that Post does not block for the length of a
            // delivery.
            lock.unlock();
            work();
            lock.lock();
            _busy = false;
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    std::jthread _thread;  // last: stopped and joined before the queue goes
};

struct SchedulerState {
    std::mutex mutex;
    // Bumped per service by Cancel (and for all by Reset) so that replies still counting down drop.
    std::map<std::string, unsigned long> generation;
    std::map<std::string, int> pending;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// Waits on the main thread, one dispatcher pass per frame, until the frame and time it is due at.
struct Countdown {
    std::string service;
    long dueFrame;
    double dueTime;  // unscaled seconds
    unsigned long generation;
    ServiceScheduler::Thread thread;
    ServiceScheduler::Note note;
    std::function<void()> deliver;

    void operator()() const {
        auto& state = State();
        {
            std::lock_guard lock(state.mutex);
            if (generation != state.generation[service]) return;
            // A request in frame 10 at 2.0 s with a delay of 1 frame and 1.0 s is due from frame
            // 11 on, once the clock reaches 3.0 s.
            if (Time::FrameCount() >= dueFrame && Time::UnscaledTimeAsDouble() >= dueTime) {
                // Counted down under the same lock as the generation check, so a Cancel cannot
                // slip between them and leave the count negative. From here on Cancel no longer
                // stops this reply.
                --state.pending[service];
            } else {
                // The dispatcher has already taken its current batch, so this copy runs in the
                // next frame. The callback is copied along with it each time.
                MainThreadDispatcher::Enqueue(*this);
                return;
            }
        }
        if (!note.operation.empty()) ServiceRecord::Append(service, note.operation, note.arguments);
        if (thread == ServiceScheduler::Thread::Worker) {
            TheWorker().Post([service = service, deliver = deliver] { RunGuarded(service, deliver); });
        } else {
            RunGuarded(service, deliver);
        }
    }
};

// Registered while the program starts (single-threaded, as the frame loop's hook list requires); runs
// before the dispatcher's own pass (order 0) in the same stage.
const int g_joinHook = FrameLoop::AddHook(FrameStage::PreUpdate, -1, [] { ServiceScheduler::JoinWorkers(); },
                                          "ServiceScheduler");
const int g_resetHook = RegisterResetHook([] { ServiceScheduler::Reset(); });

}  // namespace

void ServiceScheduler::Schedule(const std::string& service, Delay delay, Thread thread, Note note,
                                std::function<void()> deliver) {
    auto& state = State();
    unsigned long generation;
    {
        std::lock_guard lock(state.mutex);
        ++state.pending[service];
        generation = state.generation[service];
    }
    // NaN, infinite and negative delays become 0, so the reply still falls due.
    const double seconds = std::isfinite(delay.seconds) ? std::max(0.0, delay.seconds) : 0.0;
    MainThreadDispatcher::Enqueue(Countdown{service, Time::FrameCount() + std::max(1, delay.frames),
                                            Time::UnscaledTimeAsDouble() + seconds, generation, thread,
                                            std::move(note), std::move(deliver)});
}

int ServiceScheduler::Pending(const std::string& service) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.pending.find(service);
    return it == state.pending.end() ? 0 : it->second;
}

void ServiceScheduler::Cancel(const std::string& service) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Waiting countdowns stay queued and drop at their next pass: one scheduled under generation 0
    // no longer matches 1, while a new request takes 1 and is delivered.
    ++state.generation[service];
    state.pending[service] = 0;
}

void ServiceScheduler::JoinWorkers() { TheWorker().WaitIdle(); }

void ServiceScheduler::Reset() {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        // The generations are raised, not cleared; starting again from 0 could let an old
        // countdown match.
        for (auto& [service, generation] : state.generation) ++generation;
        state.pending.clear();
    }
    // Called after the lock is released, because a delivery still running on the worker may call
    // Schedule, which needs that mutex.
    JoinWorkers();
}

}  // namespace Engine
