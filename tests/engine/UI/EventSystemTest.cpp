/*
 * Checks which objects hear of a pointer and in what order. A recorder component writes each call
 * as a line of text to a shared list, and the tests compare that list as a whole, so a missing,
 * extra or misplaced event fails. Pointers are driven directly by position and id, or through the
 * frame's touches, where the harness has to step before anything is sent.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input/TouchInput.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/IPointerClickHandler.h"
#include "engine/UI/IPointerDownHandler.h"
#include "engine/UI/IPointerEnterHandler.h"
#include "engine/UI/IPointerExitHandler.h"
#include "engine/UI/IPointerUpHandler.h"
#include "engine/UI/Image.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::EventSystem;
using Engine::PointerEventData;
using Engine::Vector2;

// Global so that recorders on different objects write into one sequence. It outlives a test, so
// SetUp has to empty it.
std::vector<std::string> g_events;

// Records what it is told, with its object's name.
class Recorder : public Engine::Component,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnPointerDown(PointerEventData& e) override {
        // Noted before the throw, so the list shows that the handler was reached even when it
        // fails.
        Note("down", e);
        if (throwOnDown) throw std::runtime_error("handler failed");
    }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    bool throwOnDown = false;

private:
    void Note(const char* what, const PointerEventData& e) {
        // Gives lines such as "Panel enter 2": object, event, pointer id.
        g_events.push_back(GetSceneObject()->GetName() + " " + what + " " + std::to_string(e.pointerId));
    }
};

class EventSystemTest : public UITests::CanvasTest {
protected:
    void SetUp() override { g_events.clear(); }
    Engine::Image* Area(const char* name, Engine::Transform* parent, Vector2 centre, float side) {
        Engine::Image* image = Engine::DefaultControls::CreateImage(name, parent);
        // The anchors sit at the parent's lower-left corner, so centre is measured from there. A
        // panel at 500 with side 400 covers 300 to 700, and a child at 50 inside it is centred on
        // 350.
        Engine::DefaultControls::Place(*image->GetRectTransform(), {0, 0}, {0, 0}, centre, {side, side});
        image->GetSceneObject()->AddComponent<Recorder>();
        return image;
    }
};

TEST_F(EventSystemTest, APointerEntersAndLeavesEachObjectOfTheHierarchyItCrosses) {
    Engine::Image* panel = Area("Panel", canvas->GetTransform(), {500, 500}, 400);
    Area("Icon", panel->GetTransform(), {50, 50}, 40);  // within the panel's lower-left corner: 330..370
    Area("Other", canvas->GetTransform(), {1500, 500}, 200);
    EventSystem::PointerMove(2, {500, 500});
    EventSystem::PointerMove(2, {350, 350});  // onto the icon: still over the panel
    EventSystem::PointerMove(2, {500, 500});
    EventSystem::PointerMove(2, {1500, 500});
    // Removing a pointer has to send the exit for what it was still over; otherwise Other would
    // stay hovered with no pointer left.
    EventSystem::PointerRemove(2);
    // The panel has one enter and one exit although the pointer went onto its child and back: a
    // parent counts as hovered while any of its children is.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel enter 2", "Icon enter 2", "Icon exit 2", "Panel exit 2", "Other enter 2",
                                                  "Other exit 2"}));
}

TEST_F(EventSystemTest, TheObjectPressedGetsTheUpWhereverItIsReleased) {
    Engine::Image* panel = Area("Panel", canvas->GetTransform(), {500, 500}, 400);
    Engine::Image* plain = Engine::DefaultControls::CreateImage("Plain", panel->GetTransform());  // no handler of its own
    Engine::DefaultControls::Place(*plain->GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    EventSystem::PointerDown(7, {500, 500});
    // Drops the enter and down, leaving just what the release causes.
    g_events.clear();
    // Released outside the panel: the pressed object still gets its up, so it can leave its
    // pressed state, but no click. The exit follows the up.
    EventSystem::PointerUp(7, {1800, 100});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel up 7", "Panel exit 7"})) << "the press went to the handler above the hit";

    // A handler that throws is logged with its object; the press still holds and releases.
    panel->GetComponent<Recorder>()->throwOnDown = true;
    g_events.clear();
    Engine::Testing::LogCapture log;
    // The earlier release left pointer 7 off the panel, so the click begins with a new enter. No
    // exit follows, as the pointer stays where it clicked.
    EventSystem::Click({500, 500}, 7);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Panel"), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Panel enter 7", "Panel down 7", "Panel up 7", "Panel click 7"}));
}

TEST_F(EventSystemTest, TheFramesTouchesArePointersByFingerId) {
    Area("Left", canvas->GetTransform(), {300, 500}, 200);
    Area("Right", canvas->GetTransform(), {1500, 500}, 200);
    using Engine::TouchPhase;
    Engine::TouchInput::SetActiveTouches({{4, {300, 500}, TouchPhase::Began}, {9, {1500, 500}, TouchPhase::Began}});
    h.Step();
    h.Step();  // a touch still reported as beginning is not pressed again
    // Finger 9 is missing from the list, which has to count as a lift at its last place. Without
    // that, its object would stay pressed for good.
    Engine::TouchInput::SetActiveTouches({{4, {300, 500}, TouchPhase::Ended}});  // finger 9 is gone without its end
    h.Step();
    // The two identical frames add one down per finger. At the lift each pointer gets up, click
    // and exit before the next one is handled.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Left enter 4", "Left down 4", "Right enter 9", "Right down 9", "Left up 4",
                                                  "Left click 4", "Left exit 4", "Right up 9", "Right click 9", "Right exit 9"}));
    EXPECT_EQ(EventSystem::Pointer(4), nullptr) << "a lifted finger is no pointer any more";
}

}  // namespace
