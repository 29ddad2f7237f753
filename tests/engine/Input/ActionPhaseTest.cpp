/*
 * Checks when an input action raises started, performed and cancelled, and how enabling,
 * disabling, exceptions and destruction affect that. Most tests build a small asset from JSON,
 * attach handlers, enable it, set a simulated control and then step the harness by one frame.
 * Where a Recorder is used, Take empties it, so each comparison sees only the callbacks since the
 * previous one. Handlers are attached before the frame under test, since a callback raised earlier
 * would be missed.
 */
#include <gtest/gtest.h>

#include "engine/Input/Gamepad.h"
#include "engine/Input/InputSystem.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/engine/Input/ActionTestSupport.h"

namespace {

using Engine::InputSystem;
using Engine::Testing::Harness;
using Lines = std::vector<std::string>;
using InputTest::Action;
using InputTest::Asset;
using InputTest::Binding;
using InputTest::Recorder;

struct Step {
    float trigger;   // value of the analogue control for the frame
    Lines expected;  // callbacks of that frame
};

// The steps of a case run in order on one action, so what a step expects depends on those before
// it.
struct PhaseCase {
    const char* type;
    std::vector<Step> steps;
};

// An analogue trigger walks through rest, part-way, past the press point and back, for each type.
TEST(InputActionPhases, FollowTheRulesOfEachActionType) {
    // Value reports each change and stays silent while the number holds. Button starts at 0.3,
    // performs by 0.6, ignores 0.9 and 0.4, and cancels at 0.2 with the value 0. It then ignores
    // 0.25 until the trigger has been at rest, after which 0.3 starts it again. A jump straight to
    // 1 gives started and performed in one frame. PassThrough reports changes as performed, even
    // the return to 0.
    const std::vector<PhaseCase> cases = {
        {"Value",
         {{0.3f, {"started 0.3", "performed 0.3"}}, {0.6f, {"performed 0.6"}}, {0.6f, {}}, {0.0f, {"cancelled 0"}}, {0.0f, {}}}},
        {"Button",
         {{0.3f, {"started 0.3"}}, {0.6f, {"performed 0.6"}}, {0.9f, {}}, {0.4f, {}}, {0.2f, {"cancelled 0"}},
          {0.25f, {}}, {0.0f, {}}, {0.3f, {"started 0.3"}}, {0.0f, {"cancelled 0"}}, {1.0f, {"started 1", "performed 1"}}}},
        {"PassThrough",
         {{0.3f, {"performed 0.3"}}, {0.6f, {"performed 0.6"}}, {0.6f, {}}, {0.0f, {"performed 0"}}, {0.0f, {}}}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Harness, asset and recorder are local to the loop body, so no type inherits the phase
        // left by the one before.
        Harness h;
        auto asset = Asset("[" + Action("A", c.type, "", false) + "]", "[" + Binding("A", "<Gamepad>/leftTrigger") + "]");
        Recorder rec(asset->FindAction("A"));
        asset->Enable();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            InputSystem::SetControl("<Gamepad>/leftTrigger", c.steps[i].trigger);
            h.Step();
            EXPECT_EQ(rec.Take(), c.steps[i].expected);
        }
    }
}

TEST(InputActionPhases, DisablingCancelsAnActiveActionAndSilencesIt) {
    for (const char* type : {"Value", "Button", "PassThrough"}) {
        SCOPED_TRACE(type);
        Harness h;
        auto asset = Asset("[" + Action("A", type, "", false) + "]", "[" + Binding("A", "<Keyboard>/space") + "]");
        Engine::InputAction* a = asset->FindAction("A");
        Recorder rec(a);
        asset->Enable();
        InputSystem::SetControl("<Keyboard>/space", 1.0f);
        h.Step();
        // Drops the callbacks of the press, leaving only those that Disable raises.
        rec.Take();
        a->Disable();
        // The cancel arrives within Disable itself, with no frame stepped in between. PassThrough
        // gets it too, although its return to rest is reported as performed.
        EXPECT_EQ(rec.Take(), Lines{"cancelled 0"});
        EXPECT_EQ(a->Phase(), Engine::InputActionPhase::Disabled);
        // A full release and press would normally raise callbacks for all three types; here they
        // must stay silent.
        InputSystem::SetControl("<Keyboard>/space", 0.0f);
        h.Step();
        InputSystem::SetControl("<Keyboard>/space", 1.0f);
        h.Step();
        EXPECT_TRUE(rec.Take().empty());
        a->Disable();  // already disabled: nothing
        EXPECT_TRUE(rec.Take().empty());
    }
}

// A control held when the action is enabled counts only with the initial state check.
TEST(InputActionPhases, InitialStateCheckDecidesWhetherAHeldControlCounts) {
    // afterReleaseAndPress collects the callbacks of two frames, first the release and then the
    // new press.
    struct Case {
        const char* type;
        bool check;
        Lines firstFrame;
        Lines afterReleaseAndPress;
    };
    // Without the check a held Value never started, so its release cancels nothing. PassThrough
    // reports the release anyway, because it reports changes whatever the phase.
    const std::vector<Case> cases = {
        {"Value", true, {"started 1", "performed 1"}, {"cancelled 0", "started 1", "performed 1"}},
        {"Value", false, {}, {"started 1", "performed 1"}},
        {"Button", false, {}, {"started 1", "performed 1"}},
        {"PassThrough", true, {"performed 1"}, {"performed 0", "performed 1"}},
        {"PassThrough", false, {}, {"performed 0", "performed 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.check ? " with check" : " without check"));
        Harness h;
        auto asset = Asset("[" + Action("A", c.type, "", c.check) + "]", "[" + Binding("A", "<Keyboard>/w") + "]");
        Recorder rec(asset->FindAction("A"));
        InputSystem::SetControl("<Keyboard>/w", 1.0f);
        // This frame passes before the action is enabled, so the key is already held rather than
        // newly pressed when Enable runs.
        h.Step();
        asset->Enable();
        h.Step();
        EXPECT_EQ(rec.Take(), c.firstFrame);
        InputSystem::SetControl("<Keyboard>/w", 0.0f);
        h.Step();
        InputSystem::SetControl("<Keyboard>/w", 1.0f);
        h.Step();
        EXPECT_EQ(rec.Take(), c.afterReleaseAndPress);
    }
}

TEST(InputActionPhases, MapsAndAssetsEnableAndDisableTheirOwnActionsOnly) {
    Harness h;
    // Both maps bind the same key, so one press shows which of them is listening.
    const std::string text = R"({"name": "Two", "maps": [
        {"name": "A", "actions": [{"name": "Jump", "type": "Button"}], "bindings": [{"path": "<Keyboard>/space", "action": "Jump"}]},
        {"name": "B", "actions": [{"name": "Fire", "type": "Button"}], "bindings": [{"path": "<Keyboard>/space", "action": "Fire"}]}]})";
    auto asset = Engine::InputActionAsset::FromJson(text, "Two");
    // A name can be qualified by its map, as here, or given alone, as for Fire.
    Engine::InputAction* jump = asset->FindAction("A/Jump");
    Engine::InputAction* fire = asset->FindAction("Fire");
    ASSERT_TRUE(jump && fire);
    int jumps = 0, fires = 0;
    jump->performed += [&jumps](const auto&) { ++jumps; };
    fire->performed += [&fires](const auto&) { ++fires; };
    // A press takes two frames, down and up; without the release the button would stay active and
    // the next press would not perform again.
    auto press = [&h] {
        InputSystem::SetControl("<Keyboard>/space", 1.0f);
        h.Step();
        InputSystem::SetControl("<Keyboard>/space", 0.0f);
        h.Step();
    };

    asset->Enable();
    asset->FindActionMap("A")->Disable();
    EXPECT_FALSE(asset->FindActionMap("A")->IsEnabled());
    press();
    EXPECT_EQ(jumps, 0);
    EXPECT_EQ(fires, 1);

    asset->FindActionMap("A")->Enable();
    press();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(fires, 2);

    asset->Disable();
    EXPECT_FALSE(asset->IsEnabled());
    press();
    // The total stays at 1 jump plus 2 fires, so the last press reached neither action.
    EXPECT_EQ(jumps + fires, 3);
}

TEST(InputActionPhases, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    Harness h;
    auto asset = Asset("[" + Action("A", "Button", "", false) + "]", "[" + Binding("A", "<Keyboard>/e") + "]");
    Engine::InputAction* a = asset->FindAction("A");
    int after = 0;
    // The throwing handler is added first, so a count of 1 in the second one shows that the calls
    // went on past the exception. The unary plus turns the lambda into a plain function pointer
    // for the Handler constructor.
    a->performed += Engine::InputActionEvent::Handler(+[](const Engine::InputActionCallbackContext&) { throw std::runtime_error("boom"); });
    a->performed += [&after](const auto&) { ++after; };
    asset->Enable();
    Engine::Testing::LogCapture log;
    InputSystem::SetControl("<Keyboard>/e", 1.0f);
    h.Step();
    EXPECT_EQ(after, 1);
    // The error has to name the action in quotes, and be logged once for the one press.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "\"A\""), 1);
}

TEST(InputActionPhases, ACallbackMayDisposeItsOwnAsset) {
    Harness h;
    // Both actions listen to the same key, so B is still waiting for its turn when A's callback
    // runs.
    auto asset = Asset("[" + Action("A", "Value", "", false) + "," + Action("B", "Value", "", false) + "]",
                       "[" + Binding("A", "<Keyboard>/q") + "," + Binding("B", "<Keyboard>/q") + "]");
    int later = 0;
    // Resetting the pointer destroys the asset and both actions in the middle of the callbacks.
    // Neither A's performed nor B's started may run after that, which is why later has to stay 0.
    asset->FindAction("A")->started += [&asset](const auto&) { asset.reset(); };
    asset->FindAction("A")->performed += [&later](const auto&) { ++later; };
    asset->FindAction("B")->started += [&later](const auto&) { ++later; };
    asset->Enable();
    InputSystem::SetControl("<Keyboard>/q", 1.0f);
    h.Step();
    EXPECT_EQ(asset, nullptr);
    EXPECT_EQ(later, 0);
    // Another frame with the key still held checks that input processing copes once the actions
    // are gone.
    h.Step();
}

}  // namespace
