/*
 * Steps coroutines through the frame. Start wraps a routine in a RoutineTask and runs it to its
 * first wait; each co_await of a wait type records in the task what it waits for, and the Resume
 * functions, called at set points of the frame loop, scan the tasks and continue those that are
 * due. An ended task is only marked, and Compact frees it once no scan or first step is under way.
 * Nothing is locked, so calls belong on one thread.
 */
#include "engine/Runtime/RoutineScheduler.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace detail {

// One started routine. The task owns root, the outermost coroutine, while leaf is the innermost
// one of a nested chain and the one to resume. Promises hold a raw pointer to the task, so it must
// not move; hence the unique_ptr in State.
struct RoutineTask {
    std::uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Component* owner = nullptr;
    std::shared_ptr<Liveness> ownerLiveness;
    WaitKind kind = WaitKind::None;
    double until = 0;     // seconds on the clock the wait counts (scaled or unscaled)
    long frameSet = 0;    // frame in which the wait began
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// The deadline is fixed when the wait begins: 1.5 seconds awaited at game time 10 gives until =
// 11.5. A promise has no task until Start or an outer co_await sets one, hence the null check.
void SetRoutineWait(RoutineTask* task, WaitKind kind, double seconds) {
    if (!task) return;
    task->kind = kind;
    task->frameSet = Time::FrameCount();
    if (kind == WaitKind::Seconds) task->until = Time::GameTimeAsDouble() + seconds;
    if (kind == WaitKind::Realtime) task->until = Time::UnscaledTimeAsDouble() + seconds;
}

void SetRoutineWaitUntil(RoutineTask* task, std::function<bool()> condition) {
    if (!task) return;
    task->kind = WaitKind::Until;
    task->frameSet = Time::FrameCount();
    task->condition = std::move(condition);
}

// Called when a nested routine is entered and again when it ends, moving leaf to the inner
// coroutine and back to the outer one.
void SetRoutineLeaf(RoutineTask* task, std::coroutine_handle<> leaf) {
    if (task) task->leaf = leaf;
}

}  // namespace detail

namespace {

using detail::RoutineTask;
using detail::WaitKind;

struct State {
    std::vector<std::unique_ptr<RoutineTask>> tasks;
    // Holds unfinished tasks only, since Finish erases the entry.
    std::unordered_map<std::uint64_t, RoutineTask*> byId;
    std::uint64_t nextId = 1;
    // Above zero while a scan or a first step runs. Tasks may then be appended but not taken out,
    // so indexes stay valid.
    int phaseDepth = 0;
    bool needsCompact = false;
};

State& S() {
    static State* s = new State();  // never freed: components freed at exit still stop routines
    return *s;
}

// Liveness comes first because the owner may be read only while it is alive. A routine without an
// owner never ends this way.
bool OwnerGone(const RoutineTask& t) {
    if (!t.ownerLiveness) return false;
    if (!t.ownerLiveness->alive.load(std::memory_order_acquire)) return true;
    SceneObject* o = t.owner->GetSceneObject();
    return !o || !o->ActiveInHierarchy();
}

void Compact() {
    State& s = S();
    if (s.phaseDepth > 0 || !s.needsCompact) return;
    std::vector<std::unique_ptr<RoutineTask>> keep;
    keep.reserve(s.tasks.size());
    for (auto& t : s.tasks)
        if (!t->finished) keep.push_back(std::move(t));
    s.tasks.swap(keep);
    s.needsCompact = false;
}

}  // namespace

// Friend of Component (its routine count), so these live in the class.
class RoutineSchedulerAccess {
public:
    static void Finish(RoutineTask* t) {
        State& s = S();
        if (t->finished) return;
        // Set before the frame is destroyed, because destructors of the routine's locals may call
        // Stop on it again.
        t->finished = true;
        if (t->root) {
            t->root.destroy();  // also ends nested routines, which live in the outer frames
            t->root = {};
        }
        // The owner is still in memory: freeing a component first stops its routines.
        if (t->owner) --t->owner->_routineCount;
        s.byId.erase(t->id);
        s.needsCompact = true;
    }

    // The old wait is cleared before resuming, as the routine's next co_await writes a new one
    // into the same fields.
    static void Resume(RoutineTask* t) {
        t->kind = WaitKind::None;
        t->condition = nullptr;
        t->running = true;
        t->leaf.resume();
        // While running was set, a stop only raised stopRequested: destroying a coroutine that is
        // executing is undefined behaviour.
        t->running = false;
        // An inner routine that ends passes control to its outer one within the same resume, so
        // only root tells whether the whole routine is over.
        if (t->root.done()) {
            if (t->root.promise().exception) {
                try {
                    std::rethrow_exception(t->root.promise().exception);
                } catch (const std::exception& e) {
                    Lifecycle::ReportException(t->owner, "routine", e.what());
                } catch (...) {
                    Lifecycle::ReportException(t->owner, "routine", "unknown exception");
                }
            }
            Finish(t);
        } else if (t->stopRequested) {
            Finish(t);
        }
    }

    static void Phase(bool (*due)(const RoutineTask&)) {
        State& s = S();
        ++s.phaseDepth;
        // Routines started during the scan land past n and are left for a later phase.
        const size_t n = s.tasks.size();
        for (size_t i = 0; i < n; ++i) {
            // A raw pointer, because a routine started during Resume may reallocate the vector,
            // while the task itself stays put.
            RoutineTask* t = s.tasks[i].get();
            if (t->finished || t->running) continue;
            // Deactivating the owner ends the routine at the next phase; it is not paused and does
            // not continue on reactivation.
            if (OwnerGone(*t)) {
                Finish(t);
                continue;
            }
            bool go = false;
            Lifecycle::Guard(t->owner, "routine wait", [&] { go = due(*t); });
            // A WaitUntil condition is game code and may have stopped this very routine.
            if (t->finished) continue;
            if (go) Resume(t);
        }
        --s.phaseDepth;
        Compact();
    }

    static int& Count(Component* c) { return c->_routineCount; }
};

// Gives an empty handle for an empty routine or an owner that is dead or inactive; the coroutine
// is then destroyed with the parameter.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    State& s = S();
    if (!routine) return {};
    if (owner) {
        if (!IsAlive(owner)) return {};
        SceneObject* o = owner->GetSceneObject();
        if (!o || !o->ActiveInHierarchy()) {
            Log::Warning("StartRoutine: \"" + (o ? o->GetName() : std::string("?")) +
                         "\" is not active; the routine was not started");
            return {};
        }
    }
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = s.nextId++;
    t->root = routine.Release();
    // Needed before the first step, as the first co_await reads the task from the promise.
    t->root.promise().task = t;
    t->leaf = t->root;
    t->owner = owner;
    if (owner) {
        t->ownerLiveness = owner->GetLiveness();
        ++RoutineSchedulerAccess::Count(owner);
    }
    s.byId[t->id] = t;
    s.tasks.push_back(std::move(task));
    // Made before the first step, since a routine that ends at once is freed by Compact below,
    // leaving t dangling.
    const RoutineHandle handle(t->id);
    ++s.phaseDepth;  // keep the task in place while its first step runs
    RoutineSchedulerAccess::Resume(t);
    --s.phaseDepth;
    Compact();
    return handle;
}

// Ended and empty handles do nothing: ids start at 1 and leave byId on finishing.
void RoutineScheduler::Stop(RoutineHandle handle) {
    State& s = S();
    auto it = s.byId.find(handle.Id());
    if (it == s.byId.end()) return;
    RoutineTask* t = it->second;
    if (t->running) {
        t->stopRequested = true;  // ends when its current step returns
    } else {
        RoutineSchedulerAccess::Finish(t);
        Compact();
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    State& s = S();
    // The count spares components without routines a scan of all tasks.
    if (!owner || RoutineSchedulerAccess::Count(owner) <= 0) return;
    for (auto& t : s.tasks) {
        if (t->finished || t->owner != owner) continue;
        if (t->running) {
            t->stopRequested = true;
        } else {
            RoutineSchedulerAccess::Finish(t.get());
        }
    }
    Compact();
}

// Turns false as soon as a stop is requested, even while the last step still runs; RunningCount
// includes such a routine until it finishes.
bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    const State& s = S();
    auto it = s.byId.find(handle.Id());
    return it != s.byId.end() && !it->second->finished && !it->second->stopRequested;
}

std::size_t RoutineScheduler::RunningCount() { return S().byId.size(); }

// A wait begun in frame 7 is first considered in frame 8, so even zero seconds lasts until a later
// frame. The 1e-9 absorbs rounding in the clock sums. An empty condition counts as met.
void RoutineScheduler::ResumeFrameWaits() {
    RoutineSchedulerAccess::Phase([](const RoutineTask& t) {
        const long frame = Time::FrameCount();
        switch (t.kind) {
            case WaitKind::NextFrame: return t.frameSet < frame;
            case WaitKind::Seconds: return t.frameSet < frame && Time::GameTimeAsDouble() >= t.until - 1e-9;
            case WaitKind::Realtime: return t.frameSet < frame && Time::UnscaledTimeAsDouble() >= t.until - 1e-9;
            case WaitKind::Until: return t.frameSet < frame && (!t.condition || t.condition());
            default: return false;
        }
    });
}

// No frame check, so a wait begun earlier in this frame ends in it. A routine that waits again
// from here was already visited and resumes in the next such phase.
void RoutineScheduler::ResumeEndOfFrame() {
    RoutineSchedulerAccess::Phase([](const RoutineTask& t) { return t.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedUpdate() {
    RoutineSchedulerAccess::Phase([](const RoutineTask& t) { return t.kind == WaitKind::FixedUpdate; });
}

// A routine that is running during the call ends when its step returns. nextId is not reset, so
// old handles cannot match new routines.
void RoutineScheduler::Clear() {
    State& s = S();
    for (auto& t : s.tasks) {
        if (t->finished) continue;
        if (t->running) {
            t->stopRequested = true;
            continue;
        }
        RoutineSchedulerAccess::Finish(t.get());
    }
    Compact();
}

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(*this); }

}  // namespace Engine
