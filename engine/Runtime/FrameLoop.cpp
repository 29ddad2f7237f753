/*
 * Drives the engine one frame at a time and keeps the ordered lists of callbacks that other
 * modules plug into it. RunFrame() first picks the frame's length and feeds it to TimeControl,
 * which then decides how many fixed steps are due before the per-frame stages run. Hooks and
 * fixed-step systems share one entry type, one id counter and one sorted insert, and differ in
 * which callable is set. All state sits in a single State object, and callbacks run through
 * Lifecycle::Guard.
 */
#include "engine/Runtime/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Objects/Lifecycle.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/RoutineScheduler.h"
#include "engine/Runtime/Time.h"
#include "engine/Runtime/TimeControl.h"

namespace Engine {

namespace {

constexpr int StageCount = 6;

// Entries are held by shared_ptr so that a running snapshot and the live list see the same
// `removed` flag, and a callback that removes itself is not destroyed while it runs.
struct HookEntry {
    int id;
    int order;
    long sequence;
    std::string name;
    std::function<void()> hook;
    std::function<void(float)> system;
    bool removed = false;
};
using HookList = std::vector<std::shared_ptr<HookEntry>>;

struct State {
    HookList stages[StageCount];
    HookList fixedSystems;
    int nextId = 1;
    long sequence = 0;
    ClockMode clockMode = ClockMode::Virtual;
    std::optional<double> frameDelta;
    bool inFrame = false;
    int fixedStepsLastFrame = 0;
    bool haveRealClock = false;
    std::chrono::steady_clock::time_point lastRealFrame;
};

// Allocated once and not deleted, so destructors running at program exit can still remove their
// hooks.
State& S() {
    static State* s = new State();
    return *s;
}

// Keeps the list sorted by order, then by age. With orders 0, 10, 10 in the list, a new 10 goes
// last and a new 5 goes between the 0 and the first 10.
void Insert(HookList& list, std::shared_ptr<HookEntry> e) {
    auto at = std::upper_bound(list.begin(), list.end(), e, [](const auto& a, const auto& b) {
        return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
    });
    list.insert(at, std::move(e));
}

bool RemoveFrom(HookList& list, int id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            list.erase(it);
            return true;
        }
    }
    return false;
}

void RunStage(FrameStage stage) {
    // A copy, so hooks may add or remove hooks while the stage runs.
    HookList snapshot = S().stages[static_cast<int>(stage)];
    for (auto& e : snapshot) {
        // The snapshot still holds entries removed earlier in this stage; the flag keeps them from
        // being called. An entry added during the stage is not in the snapshot and first runs the
        // next time.
        if (e->removed) continue;
        Lifecycle::Guard(nullptr, e->name.empty() ? "frame hook" : e->name.c_str(), e->hook);
    }
}

void RunFixedStep() {
    detail::TimeControl::BeginFixedStep();
    Lifecycle::FlushStarts();
    Lifecycle::RunFixedUpdate();
    const float step = Time::FixedDeltaTime();
    HookList snapshot = S().fixedSystems;
    for (auto& e : snapshot) {
        if (e->removed) continue;
        Lifecycle::Guard(nullptr, e->name.empty() ? "fixed-step system" : e->name.c_str(), [&] { e->system(step); });
    }
    RoutineScheduler::ResumeFixedUpdate();
    detail::TimeControl::EndFixedStep();
}

// Real mode measures from the previous call. The first call has nothing to measure from and uses
// FrameDelta(), 1/60 s by default, so time spent before the loop started is not counted.
double NextFrameSeconds() {
    State& s = S();
    if (s.clockMode == ClockMode::Real) {
        auto now = std::chrono::steady_clock::now();
        double d = s.haveRealClock ? std::chrono::duration<double>(now - s.lastRealFrame).count() : FrameLoop::FrameDelta();
        s.lastRealFrame = now;
        s.haveRealClock = true;
        return d;
    }
    return FrameLoop::FrameDelta();
}

}  // namespace

bool FrameLoop::RunFrame() {
    State& s = S();
    // A hook or component that calls RunFrame() from inside a frame gets false, and the clock does
    // not move.
    if (s.inFrame) return false;
    s.inFrame = true;
    detail::TimeControl::BeginFrame(NextFrameSeconds());

    RunStage(FrameStage::Input);

    // The scaled frame time fed here is capped at Time::MaximumDeltaTime(), which bounds the steps.
    s.fixedStepsLastFrame = 0;
    // The number of steps varies with the time gathered: a short frame may run none, a long one
    // several.
    while (detail::TimeControl::FixedStepDue()) {
        RunFixedStep();
        ++s.fixedStepsLastFrame;
    }

    RunStage(FrameStage::PreUpdate);
    Lifecycle::FlushStarts();
    Lifecycle::RunUpdate();
    RoutineScheduler::ResumeFrameWaits();
    RunStage(FrameStage::PostUpdate);
    Lifecycle::RunLateUpdate();
    RunStage(FrameStage::PreRender);
    RunStage(FrameStage::Render);
    RoutineScheduler::ResumeEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
    Lifecycle::ProcessDestroys();

    s.inFrame = false;
    return true;
}

// Leaves the count of FixedStepsLastFrame() alone; a count of 0 or less does nothing.
void FrameLoop::RunFixedSteps(int count) {
    for (int i = 0; i < count; ++i) {
        detail::TimeControl::AdvanceForStandaloneFixedStep();
        RunFixedStep();
    }
}

namespace {
// Ids start at 1 and are shared by hooks and systems, so 0 matches no entry and passing a system's
// id to RemoveHook() removes nothing.
std::shared_ptr<HookEntry> NewEntry(int order, std::string name) {
    State& s = S();
    auto e = std::make_shared<HookEntry>();
    e->id = s.nextId++;
    e->order = order;
    e->sequence = s.sequence++;
    e->name = std::move(name);
    return e;
}
}  // namespace

int FrameLoop::AddHook(FrameStage stage, int order, Hook hook, std::string name) {
    State& s = S();
    auto e = NewEntry(order, std::move(name));
    e->hook = std::move(hook);
    Insert(s.stages[static_cast<int>(stage)], e);
    return e->id;
}

void FrameLoop::RemoveHook(int id) {
    for (auto& list : S().stages)
        if (RemoveFrom(list, id)) return;
}

int FrameLoop::AddFixedStepSystem(int order, FixedStepSystem system, std::string name) {
    State& s = S();
    auto e = NewEntry(order, std::move(name));
    e->system = std::move(system);
    Insert(s.fixedSystems, e);
    return e->id;
}

void FrameLoop::RemoveFixedStepSystem(int id) { RemoveFrom(S().fixedSystems, id); }

void FrameLoop::SetClockMode(ClockMode mode) {
    S().clockMode = mode;
    // Forgets the last timestamp, so returning to Real mode after 5 s in Virtual mode does not
    // yield a 5 s frame.
    S().haveRealClock = false;
}
ClockMode FrameLoop::GetClockMode() { return S().clockMode; }

void FrameLoop::SetFrameDelta(std::optional<double> seconds) {
    // Written as a negated comparison so NaN is dropped along with negative values. Zero is kept
    // and gives frames that advance no time.
    if (seconds && !(*seconds >= 0)) seconds.reset();
    S().frameDelta = seconds;
}

double FrameLoop::FrameDelta() {
    const State& s = S();
    if (s.frameDelta) return *s.frameDelta;
    const int fps = Application::TargetFrameRate();
    return 1.0 / (fps > 0 ? fps : 60);
}

int FrameLoop::FixedStepsLastFrame() { return S().fixedStepsLastFrame; }
bool FrameLoop::InFrame() { return S().inFrame; }

// Hooks, systems and the id counter stay, so ids handed out before a reset still remove the right
// entry.
void FrameLoop::ResetClock() {
    State& s = S();
    detail::TimeControl::Reset();
    s.frameDelta.reset();
    s.clockMode = ClockMode::Virtual;
    s.haveRealClock = false;
    s.fixedStepsLastFrame = 0;
    s.inFrame = false;
}

}  // namespace Engine
