#include "engine/Animation/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Time.h"

namespace Engine {

namespace {

struct State {
    std::vector<TweenPtr> active;   // stepped every update, in the order made
    std::vector<TweenPtr> pending;  // made during an update: they join after it
    bool updating = false;
};

State& S() {
    static State* s = new State();
    return *s;
}

void DropFinished(std::vector<TweenPtr>& list) {
    std::erase_if(list, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

const int g_updateHook = FrameLoop::AddHook(
    FrameStage::PostUpdate, 0, [] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }, "Tweens");
const int g_resetHook = RegisterResetHook([] { Tweens::Reset(); });

}  // namespace

std::shared_ptr<Sequence> Tweens::CreateSequence() {
    auto sequence = std::make_shared<Sequence>();
    Register(sequence);
    return sequence;
}

void Tweens::Register(TweenPtr tween) {
    State& s = S();
    (s.updating ? s.pending : s.active).push_back(std::move(tween));
}

void Tweens::Update(float scaledDeltaTime, float unscaledDeltaTime) {
    State& s = S();
    if (s.updating) return;  // a callback stepping the tweens again would step them twice
    s.updating = true;
    // By index: callbacks may make tweens (they wait in `pending`) but never shrink the list.
    for (std::size_t i = 0; i < s.active.size(); ++i) {
        TweenPtr tween = s.active[i];  // held: a callback may drop the last other reference
        if (!tween->IsActive() || tween->IsNested()) continue;
        tween->Advance(tween->IsIndependentUpdate() ? unscaledDeltaTime : scaledDeltaTime);
    }
    s.updating = false;
    DropFinished(s.active);
    for (TweenPtr& t : s.pending) s.active.push_back(std::move(t));
    s.pending.clear();
}

int Tweens::Kill(const LivenessCarrier& target, bool complete) {
    const Liveness* link = target.GetLiveness().get();
    int count = 0;
    State& s = S();
    for (auto* list : {&s.active, &s.pending}) {
        // A copy: completion callbacks may make or kill tweens.
        const std::vector<TweenPtr> tweens = *list;
        for (const TweenPtr& t : tweens) {
            if (t->IsActive() && !t->IsNested() && t->_link.get() == link) {
                t->Kill(complete);
                ++count;
            }
        }
    }
    return count;
}

void Tweens::KillAll(bool complete) {
    State& s = S();
    for (auto* list : {&s.active, &s.pending}) {
        const std::vector<TweenPtr> tweens = *list;
        for (const TweenPtr& t : tweens) t->Kill(complete);
    }
    if (!s.updating) {
        DropFinished(s.active);
        DropFinished(s.pending);
    }
}

int Tweens::ActiveCount() {
    State& s = S();
    int count = 0;
    for (auto* list : {&s.active, &s.pending})
        for (const TweenPtr& t : *list) count += t->IsActive() && !t->IsNested() ? 1 : 0;
    return count;
}

void Tweens::Reset() {
    State& s = S();
    for (auto* list : {&s.active, &s.pending}) {
        for (const TweenPtr& t : *list) t->Kill();
        list->clear();
    }
    s.updating = false;
}

}  // namespace Engine
