/*
 * Runs the screens as a state machine: a game event picks a transition, the transition names a
 * node, and entering that node hides and shows views. Enabled graphs share one list, from which
 * the most recently enabled one receives events sent through the static call. Events are refused
 * until the start node has been entered. Those that arrive during an entry and match a transition
 * wait in a queue, so one entry finishes before the next begins.
 */
#include "engine/UI/ScreenGraph.h"

#include <algorithm>

#include "engine/Core/Log.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/UI/View.h"

namespace Engine {

namespace {

struct State {
    std::vector<Ref<ScreenGraph>> enabled;
    long long enableCounter = 0;
};

State& S() {
    static State state;
    // The hook is registered once, on first use, and a reset empties the list and restarts the
    // counter.
    static const int hook = RegisterResetHook([] { S() = State{}; });
    (void)hook;
    return state;
}

bool Contains(const std::vector<View*>& views, const View* v) { return std::find(views.begin(), views.end(), v) != views.end(); }

}  // namespace

ScreenGraph* ScreenGraph::Active() {
    State& s = S();
    std::erase_if(s.enabled, [](const Ref<ScreenGraph>& g) { return !g || !g->IsActiveAndEnabled(); });
    ScreenGraph* active = nullptr;
    // The order number decides, not the place in the list. If A is enabled, then B, then A again
    // after being disabled, A holds 3 against B's 2 and is active.
    for (const Ref<ScreenGraph>& r : s.enabled)
        if (!active || r->_enableOrder > active->_enableOrder) active = r.Get();
    return active;
}

void ScreenGraph::SendGameEvent(std::string_view gameEvent) {
    if (ScreenGraph* graph = Active()) graph->HandleGameEvent(gameEvent);
}

void ScreenGraph::OnEnable() {
    State& s = S();
    _enableOrder = ++s.enableCounter;
    s.enabled.emplace_back(this);
}

void ScreenGraph::OnDisable() {
    std::erase_if(S().enabled, [this](const Ref<ScreenGraph>& g) { return !g || g.Get() == this; });
}

void ScreenGraph::Start() {
    Lifecycle::CallAfterStarts(this, [this] {
        const Node* start = FindNode(startNode);
        // Without a start node the graph stays unentered, so later events are refused with a
        // warning.
        if (!start) {
            Log::Error("ScreenGraph \"" + GetSceneObject()->GetName() + "\": no start node \"" + startNode + "\"");
            return;
        }
        Enter(*start);
        HandleQueued();
    });
}

bool ScreenGraph::HandleGameEvent(std::string_view gameEvent) {
    if (!_entered) {
        Log::Warning("ScreenGraph \"" + GetSceneObject()->GetName() + "\": game event \"" + std::string(gameEvent) +
                     "\" before the start node was entered; ignored");
        return false;
    }
    const Transition* t = FindTransition(gameEvent);
    if (!t) return false;
    // During an entry the current node is already the new one, so the match above was made from
    // there. True here means queued: the transition is looked up again when the event's turn
    // comes, from the node current by then.
    if (_entering) {
        _queued.emplace_back(gameEvent);
        return true;
    }
    const Node* target = FindNode(t->to);
    if (!target) {
        Log::Error("ScreenGraph \"" + GetSceneObject()->GetName() + "\": transition on \"" + t->gameEvent +
                   "\" leads to no node \"" + t->to + "\"");
        return false;
    }
    // Going where it already is changes nothing, so it sends nothing.
    if (target->name != _current) Enter(*target);
    HandleQueued();
    return true;
}

std::vector<View*> ScreenGraph::Views() const {
    std::vector<View*> out;
    for (const Node& n : nodes) {
        for (const auto* list : {&n.show, &n.hide})
            for (const Ref<View>& r : *list)
                if (View* v = r.Get(); v && !Contains(out, v)) out.push_back(v);
    }
    return out;
}

const ScreenGraph::Node* ScreenGraph::FindNode(std::string_view name) const {
    for (const Node& n : nodes)
        if (n.name == name) return &n;
    return nullptr;
}

// Transitions without a source are tried in a second pass, so one listed early cannot hide a later
// one that names the current node.
const ScreenGraph::Transition* ScreenGraph::FindTransition(std::string_view gameEvent) const {
    for (const Transition& t : transitions)
        if (t.gameEvent == gameEvent && t.from == _current) return &t;
    for (const Transition& t : transitions)
        if (t.gameEvent == gameEvent && t.from.empty()) return &t;
    return nullptr;
}

void ScreenGraph::Enter(const Node& node) {
    // The node may be rewritten by a listener; work on a copy of what it says.
    const Node entering = node;
    // Stays set until the last message has gone out, so that an event sent by a listener is queued
    // instead of starting a second entry inside this one.
    _entering = true;
    // The first entry leaves no node behind, so the previous name stays empty.
    if (_entered) _previous = _current;
    _current = entering.name;
    _entered = true;

    std::vector<View*> shown;
    for (const Ref<View>& r : entering.show)
        if (View* v = r.Get()) shown.push_back(v);
    std::vector<View*> hidden;
    // A view in both lists is only shown, which spares it a hide message just before.
    for (const Ref<View>& r : entering.hide)
        if (View* v = r.Get(); v && !Contains(shown, v)) hidden.push_back(v);
    // If the graph names A, B and C and this node shows A and hides B, C is added after B.
    if (entering.hideOthers)
        for (View* v : Views())
            if (!Contains(shown, v) && !Contains(hidden, v)) hidden.push_back(v);

    // Views are held by Refs between the messages: a listener may destroy one.
    std::vector<Ref<View>> toHide(hidden.begin(), hidden.end()), toShow(shown.begin(), shown.end());
    for (const Ref<View>& r : toHide)
        if (View* v = r.Get()) v->Hide();
    for (const Ref<View>& r : toShow)
        if (View* v = r.Get()) v->Show();
    _entering = false;
}

void ScreenGraph::HandleQueued() {
    // Handling an event can destroy this graph, so the Ref is tested before any member is touched
    // in the next round.
    Ref<ScreenGraph> self(this);
    while (self && !_entering && !_queued.empty()) {
        // Taken off the queue before it is handled, because HandleGameEvent drains the queue
        // itself and would otherwise meet the same event again.
        std::string next = std::move(_queued.front());
        _queued.pop_front();
        HandleGameEvent(next);
    }
}

}  // namespace Engine
