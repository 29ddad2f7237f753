#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// What a routine can wait for: `co_await Engine::WaitForSeconds{1.5f};`.
struct WaitForSeconds { float seconds = 0; };          // seconds of scaled time; stands still at time scale 0
struct WaitForSecondsRealtime { float seconds = 0; };  // seconds of unscaled time
struct NextFrame {};                                   // resumes after the next frame's Update
struct WaitForEndOfFrame {};                           // resumes after this frame's rendering
struct WaitForFixedUpdate {};                          // resumes after the next fixed step's physics
struct WaitUntil { std::function<bool()> condition; }; // checked once per frame after Update

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, Realtime, EndOfFrame, FixedUpdate, Until };
struct RoutineTask;
void SetRoutineWait(RoutineTask* task, WaitKind kind, double seconds);
void SetRoutineWaitUntil(RoutineTask* task, std::function<bool()> condition);
void SetRoutineLeaf(RoutineTask* task, std::coroutine_handle<> leaf);
}  // namespace detail

// A C++20 coroutine the engine steps: write a member returning Engine::Routine and start it with
// Component::StartRoutine. The body runs at once up to its first co_await. A routine may co_await
// another routine, which then runs to its end first; an exception thrown by the inner routine reaches
// the outer one. An exception that leaves the outermost body ends that routine and is logged.
//
// A member routine reads its component through `this`: start it on that same component, whose
// destruction ends it. Do not write routines as capturing lambdas: the captures live in the lambda object, not in the
// routine, and are gone when it resumes. Take parameters by value instead.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) const noexcept {
                promise_type& p = h.promise();
                if (p.continuation) {
                    detail::SetRoutineLeaf(p.task, p.continuation);
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w) { detail::SetRoutineWait(task, detail::WaitKind::Seconds, w.seconds); return {}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) { detail::SetRoutineWait(task, detail::WaitKind::Realtime, w.seconds); return {}; }
        WaitAwaiter await_transform(NextFrame) { detail::SetRoutineWait(task, detail::WaitKind::NextFrame, 0); return {}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { detail::SetRoutineWait(task, detail::WaitKind::EndOfFrame, 0); return {}; }
        WaitAwaiter await_transform(WaitForFixedUpdate) { detail::SetRoutineWait(task, detail::WaitKind::FixedUpdate, 0); return {}; }
        WaitAwaiter await_transform(WaitUntil w) { detail::SetRoutineWaitUntil(task, std::move(w.condition)); return {}; }
        Routine await_transform(Routine&& inner) noexcept { return std::move(inner); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_h); }
    // Hands the coroutine over to the scheduler, which then owns it.
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine from another routine (nesting).
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept {
        promise_type& p = _h.promise();
        p.task = outer.promise().task;
        p.continuation = outer;
        detail::SetRoutineLeaf(p.task, _h);
        return _h;
    }
    void await_resume() const {
        if (_h && _h.promise().exception) std::rethrow_exception(_h.promise().exception);
    }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

// Identifies a started routine; stays valid (and reads as not running) after the routine ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}
    bool IsValid() const { return _id != 0; }
    bool IsRunning() const;
    std::uint64_t Id() const { return _id; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t _id = 0;
};

}  // namespace Engine
