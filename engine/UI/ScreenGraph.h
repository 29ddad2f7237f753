#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class View;

// The screens of one interface and the ways between them, as a designer draws them: named nodes,
// each naming the views it shows and hides on entry, and transitions from a node (or from any)
// to another, taken on a game event's name. The graph enters its start node in its scene's first
// frame, once every component of the scene has run its Start and before the first Update or
// FixedUpdate, so whatever listens to the views is ready for the first show.
//
// Entering a node first makes the node left the previous node, then hides, then shows: each view
// that really changes sends its one message (View::OnViewMessage), and a listener reading
// PreviousActiveNodeName() during them sees the node just left.
class ScreenGraph : public Component {
public:
    struct Node {
        std::string name;
        std::vector<Ref<View>> show;
        std::vector<Ref<View>> hide;
        bool hideOthers = false;  // also hide every other view of the graph: a screen of its own
    };
    struct Transition {
        std::string from;       // a node's name; empty: from any node
        std::string gameEvent;  // the name that takes it
        std::string to;
    };

    // Designer-set.
    std::vector<Node> nodes;
    std::vector<Transition> transitions;  // the first one that matches is taken, those from the node before those from any
    std::string startNode;

    // Sends a game event to the active graph: the one enabled last that is still enabled. An event
    // that no transition from the current node takes is ignored; so is an event with no active graph.
    static void SendGameEvent(std::string_view gameEvent);
    static ScreenGraph* Active();

    // Handles one game event now; false when no transition from the current node takes it. An
    // event sent while a node is being entered is handled right after that entry.
    bool HandleGameEvent(std::string_view gameEvent);

    const std::string& CurrentActiveNodeName() const { return _current; }
    const std::string& PreviousActiveNodeName() const { return _previous; }
    bool HasEntered() const { return _entered; }
    // Every view that any node names, in the order they are first named.
    std::vector<View*> Views() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    const Node* FindNode(std::string_view name) const;
    const Transition* FindTransition(std::string_view gameEvent) const;
    void Enter(const Node& node);
    void HandleQueued();

    // Run time.
    std::string _current;
    std::string _previous;
    bool _entered = false;
    bool _entering = false;
    std::deque<std::string> _queued;
    long long _enableOrder = 0;
};

}  // namespace Engine
