/*
 * Checks bindings made of several controls, and the choice between several bindings of one action.
 * An axis subtracts one side from the other, modifiers hold back a binding until they are pressed,
 * and among competing controls the one pushed furthest supplies the value. Controls are set first
 * and the harness then steps a frame. Movement deltas fall back to rest after a frame, whereas
 * keys and triggers keep their value until it is set again.
 */
#include <gtest/gtest.h>

#include "engine/Input/Gamepad.h"
#include "engine/Input/InputControls.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Testing/Harness.h"
#include "tests/engine/Input/ActionTestSupport.h"

namespace {

using Engine::InputSystem;
using Engine::Testing::Harness;
using InputTest::Action;
using InputTest::Asset;
using InputTest::Binding;
using InputTest::Recorder;
using Lines = std::vector<std::string>;

// Returns three JSON objects joined by commas: the composite, then its negative and positive
// parts. The parts come directly after the composite because nothing else in the text links them
// to it.
std::string Axis(const std::string& action, const std::string& negative, const std::string& positive) {
    return Binding(action, "1DAxis", "axis", true) + "," + Binding(action, negative, "negative", false, true) + "," +
           Binding(action, positive, "positive", false, true);
}

TEST(InputComposites, OneDimensionalAxisSubtractsItsSides) {
    struct Case {
        float negative, positive, expected;
    };
    // The result is positive minus negative, so 0.25 against 1 gives 0.75 and two full sides
    // cancel to 0.
    const std::vector<Case> cases = {
        {1, 0, -1}, {0, 1, 1}, {1, 1, 0}, {0, 0, 0}, {0.25f, 1, 0.75f}, {0.5f, 0, -0.5f},
    };
    Harness h;
    auto asset = Asset("[" + Action("Gas", "Value", "Axis", true) + "]",
                       "[" + Axis("Gas", "<Gamepad>/leftTrigger", "<Gamepad>/rightTrigger") + "]");
    Engine::InputAction* gas = asset->FindAction("Gas");
    asset->Enable();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.negative << " / " << c.positive);
        // Both triggers are set for every case because the harness is shared and they would
        // otherwise keep the values of the case before.
        InputSystem::SetControl("<Gamepad>/leftTrigger", c.negative);
        InputSystem::SetControl("<Gamepad>/rightTrigger", c.positive);
        h.Step();
        EXPECT_FLOAT_EQ(gas->ReadValue<float>(), c.expected);
    }
}

TEST(InputComposites, ModifiersGateTheirBinding) {
    Harness h;
    const std::string one = Binding("Drag", "OneModifier", "One Modifier", true) + "," +
                            Binding("Drag", "<Mouse>/leftButton", "modifier", false, true) + "," +
                            Binding("Drag", "<Mouse>/delta", "binding", false, true);
    // Pinch is a Button action bound to a two-dimensional delta, so its lines below carry x and y.
    const std::string two = Binding("Pinch", "TwoModifiers", "Two Modifiers", true) + "," +
                            Binding("Pinch", "<Touchscreen>/touch0/press", "modifier1", false, true) + "," +
                            Binding("Pinch", "<Touchscreen>/touch1/press", "modifier2", false, true) + "," +
                            Binding("Pinch", "<Touchscreen>/delta", "binding", false, true);
    auto asset = Asset("[" + Action("Drag", "PassThrough", "Vector2", false) + "," + Action("Pinch", "Button", "Button", false) + "]",
                       "[" + one + "," + two + "]");
    Recorder drag(asset->FindAction("Drag"));
    Recorder pinch(asset->FindAction("Pinch"));
    asset->Enable();

    // Movement without the button held must not reach the action.
    InputSystem::SetControl("<Mouse>/delta", Engine::Vector2{5, 2});
    h.Step();
    EXPECT_TRUE(drag.Take().empty());
    InputSystem::SetControl("<Mouse>/leftButton", 1.0f);
    // The delta is set again because the earlier movement lasted for one frame only.
    InputSystem::SetControl("<Mouse>/delta", Engine::Vector2{5, 2});
    h.Step();
    EXPECT_EQ(drag.Take(), Lines{"performed 5,2"});
    h.Step();  // the mouse stops: the drag reports rest once
    EXPECT_EQ(drag.Take(), Lines{"performed 0,0"});

    // One finger moving is no pinch; with a second finger down it is.
    Engine::Touchscreen::BeginTouch(1, {100, 100});
    h.Step();
    Engine::Touchscreen::MoveTouch(1, {110, 100});
    h.Step();
    EXPECT_TRUE(pinch.Take().empty());
    Engine::Touchscreen::BeginTouch(2, {200, 100});
    h.Step();
    // Finger 1 goes from 110 to 120, a delta of 10,0. That is far enough to start and perform the
    // button in the same frame.
    Engine::Touchscreen::MoveTouch(1, {120, 100});
    h.Step();
    EXPECT_EQ(pinch.Take(), (Lines{"started 10,0", "performed 10,0"}));
    h.Step();  // fingers at rest end the gesture
    EXPECT_EQ(pinch.Take(), Lines{"cancelled 0,0"});
    // With one finger lifted a modifier is missing, so the move of 30 that follows must give
    // nothing.
    Engine::Touchscreen::EndTouch(2);
    h.Step();
    Engine::Touchscreen::MoveTouch(1, {150, 100});
    h.Step();
    EXPECT_TRUE(pinch.Take().empty());
}

// Several bindings, and "<Gamepad>" on two pads: the control pushed furthest drives the action.
TEST(InputComposites, TheMostActuatedBindingWins) {
    Harness h;
    Engine::Gamepad::Connect(0);
    Engine::Gamepad::Connect(1);
    auto asset = Asset("[" + Action("Gas", "Value", "Axis", true) + "]",
                       "[" + Binding("Gas", "<Gamepad>/rightTrigger") + "," + Binding("Gas", "<Keyboard>/w") + "]");
    Recorder rec(asset->FindAction("Gas"));
    asset->Enable();

    // The numbered paths write to one particular pad, while the action's "<Gamepad>" binding reads
    // both. The 0.6 of the second pad beats the 0.2 of the first.
    Engine::InputControls::Write(Engine::InputControls::Find("<Gamepad0>/rightTrigger"), {0.2f});
    Engine::InputControls::Write(Engine::InputControls::Find("<Gamepad1>/rightTrigger"), {0.6f});
    h.Step();
    EXPECT_EQ(rec.Take(), (Lines{"started 0.6", "performed 0.6"}));
    InputSystem::SetControl("<Keyboard>/w", 1.0f);
    h.Step();
    // The key takes over at 1 with no new started line, because the action was already active.
    EXPECT_EQ(rec.Take(), Lines{"performed 1"});
    InputSystem::SetControl("<Keyboard>/w", 0.0f);
    h.Step();
    EXPECT_EQ(rec.Take(), Lines{"performed 0.6"});
    Engine::Gamepad::Disconnect(1);  // unplugged: its trigger reads rest
    h.Step();
    // The first pad still holds 0.2, so the action drops to that value and performs instead of
    // being cancelled.
    EXPECT_EQ(rec.Take(), Lines{"performed 0.2"});
}

}  // namespace
