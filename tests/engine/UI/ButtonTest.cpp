/*
 * Checks a button from its gates to its listeners and its tint. Clicks arrive in two ways: Press
 * calls the button directly, while the event system sends a pointer to a screen position and lets
 * the hit decide. Listeners append to a shared list of calls, so a test can compare both their
 * number and their order. The fixture builds the button and its screen position before each test
 * body runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Button;
using Engine::EventSystem;
using Engine::Vector2;

class ButtonTest : public UITests::CanvasTest {
protected:
    // These members are initialised in declaration order, and the order matters: the button needs
    // the base class's canvas, and centre needs the button. The position is read once, so it goes
    // stale if a test moves the button.
    Button* button = Engine::DefaultControls::CreateButton("Play", canvas->GetTransform(), "PLAY");
    std::vector<std::string> calls;
    Vector2 centre = UITests::ScreenCentre(*button->GetComponent<Engine::RectTransform>());
};

// A component whose listener is bound to it, to be destroyed while still listening.
class Listener : public Engine::Component {
public:
    void Clicked() { ++clicks; }
    int clicks = 0;
};

TEST_F(ButtonTest, PressDoesNothingUnlessActiveEnabledAndInteractable) {
    button->onClick.AddListener([this] { calls.push_back("click"); });
    // Each gate closes one condition and opens it again, leaving the button usable for the next
    // row.
    const struct {
        const char* what;
        void (*set)(Button&, bool);
    } gates[] = {
        {"object inactive", [](Button& b, bool on) { b.GetSceneObject()->SetActive(on); }},
        {"parent inactive", [](Button& b, bool on) { b.GetTransform()->Parent()->GetSceneObject()->SetActive(on); }},
        {"component disabled", [](Button& b, bool on) { b.SetEnabled(on); }},
        {"not interactable", [](Button& b, bool on) { b.SetInteractable(on); }},
        {"group forbids", [](Button& b, bool on) {
             auto* g = b.GetComponent<Engine::CanvasGroup>();
             // The group is added on the first call, which forbids, and found again on the second,
             // which allows. A second group would leave the first one still forbidding.
             if (!g) g = b.GetSceneObject()->AddComponent<Engine::CanvasGroup>();
             g->interactable = on;
         }},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(gate.what);
        calls.clear();
        gate.set(*button, false);
        button->Press();
        // Both routes must be blocked: a gate tested only in the pointer path would let the direct
        // Press through.
        EventSystem::Click(centre);
        EXPECT_TRUE(calls.empty());
        gate.set(*button, true);
        button->Press();
        EXPECT_EQ(calls.size(), 1u);
    }
}

TEST_F(ButtonTest, ListenersRunInOrderWithDuplicatesAndRemoveByIdentity) {
    // Kept in variables because removal goes by identity: a copy of the same delegate matches,
    // while a new one made from an equal lambda would not.
    Engine::Delegate<void()> first([this] { calls.push_back("first"); });
    Engine::Delegate<void()> second([this] { calls.push_back("second"); });
    button->onClick.AddListener(first);
    button->onClick.AddListener(second);
    button->onClick.AddListener(first);  // twice: runs twice
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));

    calls.clear();
    button->onClick.RemoveListener(first);  // every occurrence
    button->onClick.RemoveListener(Engine::Delegate<void()>([] {}));  // not there: nothing changes
    button->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // A listener that throws is logged; the next still runs. One bound to a destroyed object is dropped.
    auto* listener = Engine::SceneObject::Create("Listener")->AddComponent<Listener>();
    button->onClick.AddListener(+[] { throw std::runtime_error("boom"); });
    // Bound to the component as well as to its method, which lets the event notice later that the
    // target is gone.
    button->onClick.AddListener(Engine::Delegate<void()>(listener, &Listener::Clicked));
    calls.clear();
    {
        Engine::Testing::LogCapture log;
        button->Press();
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "boom"), 1);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(listener->clicks, 1);
    Engine::Destroy(listener);
    h.Step();
    // The throwing listener is still registered, so this press logs its error again; the capture
    // takes it.
    Engine::Testing::LogCapture quiet;
    button->Press();
    // Three listeners were registered before the destruction: second, the throwing one and the
    // bound one. Two remain once the bound one is dropped.
    EXPECT_EQ(button->onClick.ListenerCount(), 2);
}

TEST_F(ButtonTest, AClickIsADownAndUpOverTheSameButton) {
    button->onClick.AddListener([this] { calls.push_back("click"); });
    EventSystem::Click(centre);
    EXPECT_EQ(calls.size(), 1u);

    // Released beside it: no click. Released over it after wandering off: a click.
    EventSystem::PointerDown(1, centre);
    // The point lies outside the button, so the up reaches the pressed button without becoming a
    // click.
    EventSystem::PointerUp(1, {10, 10});
    EXPECT_EQ(calls.size(), 1u);
    EventSystem::PointerDown(1, centre);
    EventSystem::PointerMove(1, {10, 10});
    // The release is 30 pixels from the press but still on the button. What counts is the object
    // under the pointer at the up, not the path or the exact point.
    EventSystem::PointerUp(1, centre + Vector2(30, 0));
    EXPECT_EQ(calls.size(), 2u) << "no drag handler above it, so no drag";

    // Two fingers on two buttons press each their own.
    Button* other = Engine::DefaultControls::CreateButton("Back", canvas->GetTransform(), "BACK");
    // Moved before its centre is read, so that the two buttons lie apart and otherCentre is the
    // final place.
    other->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -300});
    int otherClicks = 0;
    other->onClick.AddListener([&otherClicks] { ++otherClicks; });
    const Vector2 otherCentre = UITests::ScreenCentre(*other->GetComponent<Engine::RectTransform>());
    // The presses overlap in time and end in the opposite order, which works only if the pressed
    // object is kept per pointer id. A single shared slot would lose the first press.
    EventSystem::PointerDown(5, centre);
    EventSystem::PointerDown(6, otherCentre);
    EventSystem::PointerUp(6, otherCentre);
    EventSystem::PointerUp(5, centre);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ButtonTest, TheTintFollowsHoverPressAndInteractability) {
    Engine::Graphic* background = button->targetGraphic.Get();
    ASSERT_NE(background, nullptr);
    using State = Engine::Selectable::SelectionState;
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
    EventSystem::PointerMove(-1, centre);
    EXPECT_EQ(button->CurrentSelectionState(), State::Highlighted);
    // Compared without stepping a frame in between, so the tint must change at once with the
    // state.
    EXPECT_EQ(background->TintColor(), button->colors.highlightedColor);
    EventSystem::PointerDown(-1, centre);
    EXPECT_EQ(background->TintColor(), button->colors.pressedColor);
    EventSystem::PointerUp(-1, centre);
    // The up alone leaves the pointer hovering over the button; it has to move off before the
    // normal colour returns.
    EventSystem::PointerMove(-1, {5, 5});
    EXPECT_EQ(background->TintColor(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(background->TintColor(), button->colors.disabledColor);
    // The tint multiplies the graphic's own alpha rather than replacing it: an alpha of 0.8 under
    // a disabled tint of 0.5 is drawn at 0.4.
    EXPECT_EQ(background->DrawnColor().a, background->GetColor().a * button->colors.disabledColor.a);
}

}  // namespace
