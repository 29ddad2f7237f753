/*
 * Checks how a screen graph moves between nodes on game events and which show and hide messages
 * the views send on the way. A listener on the static View::OnViewMessage records messages in
 * order, and the tests compare that record with the graph's current and previous node. The graph
 * enters its start node in its first frame, so most tests step once before sending events.
 * Listeners live in the test or its fixture and are removed from the static event before they go
 * away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/View.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::ScreenGraph;
using Engine::View;
using Engine::ViewMessageType;

// Every view message as "+Name" (show) or "-Name" (hide), with the graph's previous node as the
// listener saw it at that moment.
struct MessageLog {
    // May be null, in which case an empty name is recorded. SetUp creates the views before the
    // graph and fills this in once the graph exists.
    ScreenGraph* graph = nullptr;
    std::vector<std::string> messages;
    std::vector<std::string> previousSeen;

    void On(ViewMessageType type, View* view) {
        messages.push_back((type == ViewMessageType::Show ? "+" : "-") + view->ViewName());
        // Taken while the message is being sent. Reading the name after the event could not tell
        // whether the graph had set it before or after telling the listeners.
        previousSeen.push_back(graph ? graph->PreviousActiveNodeName() : "");
    }
};

class ScreenGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Subscribed before any view is built, so that a message sent while building would be
        // recorded too.
        View::OnViewMessage += Engine::Delegate<void(ViewMessageType, View*)>(&log, &MessageLog::On);
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        menu = MakeView(canvas, "Menu");
        garage = MakeView(canvas, "Garage");
        settings = MakeView(canvas, "Settings");
        graph = canvas->GetSceneObject()->AddComponent<ScreenGraph>();
        log.graph = graph;
        // Settings open over the menu; the others are screens of their own.
        graph->nodes = {{"MainMenu", {menu}, {}, true},
                        {"Garage", {garage}, {}, true},
                        {"Settings", {settings}, {}, false},
                        {"Empty", {}, {}, true}};
        // Each entry is source node, event and target node. The settings events are bound to one
        // source, which is why OnCloseSettings does nothing when sent from MainMenu.
        graph->transitions = {{"", "OnGoToMainMenu", "MainMenu"},
                              {"", "OnGoToGarage", "Garage"},
                              {"MainMenu", "OnSettings", "Settings"},
                              {"Settings", "OnCloseSettings", "MainMenu"},
                              {"", "OnEmptyState", "Empty"}};
        graph->startNode = "MainMenu";
    }
    // The event is static and outlives the fixture, so the same object and method pair has to come
    // off again, or later messages would go to a destroyed log.
    void TearDown() override { View::OnViewMessage -= Engine::Delegate<void(ViewMessageType, View*)>(&log, &MessageLog::On); }

    static View* MakeView(Engine::Canvas* canvas, const char* name) {
        return Engine::DefaultControls::CreateRect(name, canvas->GetTransform())->GetSceneObject()->AddComponent<View>();
    }

    Engine::Testing::Harness h;
    MessageLog log;
    View* menu = nullptr;
    View* garage = nullptr;
    View* settings = nullptr;
    ScreenGraph* graph = nullptr;
};

TEST_F(ScreenGraphTest, EachTransitionSendsOneMessagePerRealChangeWithThePreviousNodeAlreadySet) {
    // The fixture takes no step itself, so a test can still change the graph before it enters its
    // start node.
    h.Step();
    ASSERT_EQ(graph->CurrentActiveNodeName(), "MainMenu");
    EXPECT_EQ(log.messages, (std::vector<std::string>{"+Menu"}));

    struct Case {
        const char* event;
        std::vector<std::string> messages;  // what this event alone sends
        const char* node;
        const char* previous;
    };
    // The cases form one walk, each starting from the node the one before it left, so their order
    // matters. An event that leads nowhere also leaves the previous node alone: it stays Settings
    // through three such cases.
    const Case cases[] = {
        {"OnSettings", {"+Settings"}, "Settings", "MainMenu"},             // over the menu: the menu stays
        {"OnCloseSettings", {"-Settings"}, "MainMenu", "Settings"},        // the menu, already shown, sends nothing
        {"OnGoToMainMenu", {}, "MainMenu", "Settings"},                    // going where it is changes nothing
        {"OnCloseSettings", {}, "MainMenu", "Settings"},                   // no way from here on that event
        {"NoSuchEvent", {}, "MainMenu", "Settings"},
        {"OnGoToGarage", {"-Menu", "+Garage"}, "Garage", "MainMenu"},
        {"OnEmptyState", {"-Garage"}, "Empty", "Garage"},
        {"OnEmptyState", {}, "Empty", "Garage"},
    };
    for (const Case& c : cases) {
        // Both records are emptied, so a case sees only what its own event sent.
        log.messages.clear();
        log.previousSeen.clear();
        // The transition is complete when this returns, so the checks need no frame in between.
        ScreenGraph::SendGameEvent(c.event);
        EXPECT_EQ(log.messages, c.messages) << c.event;
        EXPECT_EQ(graph->CurrentActiveNodeName(), c.node) << c.event;
        EXPECT_EQ(graph->PreviousActiveNodeName(), c.previous) << c.event;
        for (const std::string& seen : log.previousSeen) EXPECT_EQ(seen, c.previous) << c.event << ": a listener saw an old previous node";
    }
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(garage->GetSceneObject()->ActiveSelf());
    // The walk ends in a node without views that hides the others, so nothing may be left visible.
    EXPECT_TRUE(View::VisibleViews().empty());
}

// Stands for the scene's other components: the start node must find every one started and none
// stepped.
struct Probe : Engine::Component {
    // Static, because the scene builder below captures nothing and cannot hand the list to the
    // components. It must be set before the scene starts, as the callbacks use it without a check.
    static inline std::vector<std::string>* order = nullptr;
    std::string name;
    void Start() override { order->push_back(name + ".Start"); }
    void Update() override { order->push_back(name + ".Update"); }
    void FixedUpdate() override { order->push_back(name + ".FixedUpdate"); }
};

struct EntryProbe {
    std::vector<std::string>* order;
    // Writes to the same list as the probes, so the place of the show among their callbacks can be
    // read off directly.
    void On(ViewMessageType, View* view) { order->push_back("show " + view->ViewName()); }
};

TEST(ScreenGraphStart, EntersItsStartNodeInTheScenesFirstFrameAfterEveryStartAndBeforeAnyStep) {
    Engine::Testing::Harness h;
    std::vector<std::string> order;
    Probe::order = &order;
    EntryProbe entry{&order};
    View::OnViewMessage += Engine::Delegate<void(ViewMessageType, View*)>(&entry, &EntryProbe::On);

    Engine::SceneManager::Register("GraphScene", [](Engine::Scene) {
        // The graph comes first in the scene, so its own Start runs before the others'.
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        auto* graph = canvas->GetSceneObject()->AddComponent<ScreenGraph>();
        View* view = Engine::DefaultControls::CreateRect("Hud", canvas->GetTransform())->GetSceneObject()->AddComponent<View>();
        graph->nodes = {{"Race", {view}, {}, true}};
        graph->startNode = "Race";
        // The name is assigned after the component is added. That is early enough, since Start,
        // the first to use it, runs later in the frame.
        for (const char* name : {"A", "B"}) Engine::SceneObject::Create(name)->AddComponent<Probe>()->name = name;
    });
    Engine::SceneManager::LoadSceneAsync("GraphScene", Engine::LoadSceneMode::Single);
    h.Step();  // the load activates at the start of the next frame
    h.Step();

    // Checked first because the next lines index the list. Updates may follow as further entries,
    // but the first three places are fixed.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "A.Start");
    EXPECT_EQ(order[1], "B.Start");
    EXPECT_EQ(order[2], "show Hud");
    // The second step gave the graph another frame, in which it must not enter its start node
    // again.
    EXPECT_EQ(std::count(order.begin(), order.end(), "show Hud"), 1);
    // The listener is a local of this test, so it comes off the static event before it goes out of
    // scope.
    View::OnViewMessage -= Engine::Delegate<void(ViewMessageType, View*)>(&entry, &EntryProbe::On);
}

// A view's controller that moves on at once when shown (a view that sends a game event from its
// show): the event waits until the entry that showed it has sent all its messages.
struct Forwarder {
    ScreenGraph* graph;
    std::vector<std::string> seen;
    void On(ViewMessageType type, View* view) {
        seen.push_back((type == ViewMessageType::Show ? "+" : "-") + view->ViewName());
        // Sent from inside the message, while the Garage entry is still under way. The graph has
        // to keep the event until that entry is done.
        if (type == ViewMessageType::Show && view->ViewName() == "Garage") ScreenGraph::SendGameEvent("OnEmptyState");
    }
};

TEST_F(ScreenGraphTest, AGameEventSentDuringAnEntryIsTakenAfterIt) {
    h.Step();
    Forwarder forwarder{graph, {}};
    // Added after the first step, so the start node's "+Menu" is not in its record.
    View::OnViewMessage += Engine::Delegate<void(ViewMessageType, View*)>(&forwarder, &Forwarder::On);
    ScreenGraph::SendGameEvent("OnGoToGarage");
    // The forwarder can come off right away, because the call above returns only after the waiting
    // event has been handled too.
    View::OnViewMessage -= Engine::Delegate<void(ViewMessageType, View*)>(&forwarder, &Forwarder::On);
    EXPECT_EQ(forwarder.seen, (std::vector<std::string>{"-Menu", "+Garage", "-Garage"}));
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Empty");
    // Garage as the previous node shows two complete entries one after the other, and not a jump
    // from MainMenu to Empty.
    EXPECT_EQ(graph->PreviousActiveNodeName(), "Garage");
}

TEST_F(ScreenGraphTest, GameEventsReachTheGraphEnabledLastAndNoneWhileItIsDisabled) {
    h.Step();
    Engine::Canvas* other = Engine::DefaultControls::CreateCanvas("Other");
    auto* second = other->GetSceneObject()->AddComponent<ScreenGraph>();
    // Both graphs have a Garage node and a transition for the same event, so the node names tell
    // which of them received it.
    second->nodes = {{"Only", {}, {}, true}, {"Garage", {}, {}, true}};
    second->transitions = {{"", "OnGoToGarage", "Garage"}};
    second->startNode = "Only";
    // The new graph needs a frame to enter its own start node before it is sent an event.
    h.Step();
    ASSERT_EQ(ScreenGraph::Active(), second);

    ScreenGraph::SendGameEvent("OnGoToGarage");
    EXPECT_EQ(second->CurrentActiveNodeName(), "Garage");
    EXPECT_EQ(graph->CurrentActiveNodeName(), "MainMenu");

    second->SetEnabled(false);
    // Disabling the later graph makes the earlier one active again without enabling it anew.
    ASSERT_EQ(ScreenGraph::Active(), graph);
    ScreenGraph::SendGameEvent("OnGoToGarage");
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Garage");
}

TEST_F(ScreenGraphTest, AViewWhoseObjectWasBuiltActiveStartsHiddenAndSendsNothingUntilShown) {
    // Checked before any frame has run, so the object was switched off while the view was being
    // set up.
    EXPECT_FALSE(garage->GetSceneObject()->ActiveSelf()) << "a hidden view's object is off from the start";
    h.Step();
    // Garage and Settings were switched off as well, yet neither sent a hide message, since they
    // had never been shown.
    EXPECT_EQ(log.messages, (std::vector<std::string>{"+Menu"}));
    garage->Hide();
    EXPECT_EQ(log.messages.size(), 1u) << "hiding a hidden view sends nothing";
}

TEST_F(ScreenGraphTest, AMissingStartNodeIsReportedAndTheGraphStaysUnentered) {
    Engine::Testing::LogCapture capture;
    // Changed before the first step, because that is when the graph looks its start node up.
    graph->startNode = "Nowhere";
    h.Step();
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error, "no start node \"Nowhere\""), 1);
    EXPECT_FALSE(graph->HasEntered());
    // The event has a matching transition, but a graph that has not entered does not act on it,
    // and no view is shown.
    ScreenGraph::SendGameEvent("OnGoToGarage");
    EXPECT_TRUE(log.messages.empty());
}

}  // namespace
