/*
 * Writes control values by path or through the device calls, advances a Harness by one frame, and
 * compares what the query classes then report. A write stays pending until h.Step() runs the input
 * update, so the tests go write, step, read, and the number of steps between two checks is part of
 * what is tested. Raw values live in controls named by paths, and keys, sticks, touches and the
 * named axes are different views of those controls. Each test builds its own Harness and brings in
 * the devices it needs.
 */
#include <gtest/gtest.h>

#include "engine/Input/Accelerometer.h"
#include "engine/Input/Gamepad.h"
#include "engine/Input/Input.h"
#include "engine/Input/InputControls.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Keyboard.h"
#include "engine/Input/Mouse.h"
#include "engine/Input/TouchInput.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

namespace {

using Engine::InputControls;
using Engine::InputSystem;
using Engine::Keyboard;
using Engine::Testing::Harness;
using Engine::TouchPhase;
using Engine::Vector2;

// The pressed and released edges last one frame, while held lasts from the press to the release.
// The second step has no write before it, which shows that the edge clears by itself and the held
// state does not.
TEST(InputDevices, KeysAreDownHeldAndUpOnTheFramesAfterTheyChange) {
    Harness h;
    InputSystem::SetControl("<Keyboard>/Escape", 1.0f);
    EXPECT_FALSE(Keyboard::IsHeld("escape"));  // not before the next input update
    h.Step();
    EXPECT_TRUE(Keyboard::WasPressedThisFrame("escape"));
    EXPECT_TRUE(Keyboard::IsHeld("escape"));
    h.Step();
    EXPECT_FALSE(Keyboard::WasPressedThisFrame("escape"));
    EXPECT_TRUE(Keyboard::IsHeld("escape"));
    // Written with a small e here and a capital one above: both spellings must reach the same key,
    // or this release would leave it held.
    InputSystem::SetControl("<Keyboard>/escape", 0.0f);
    h.Step();
    EXPECT_TRUE(Keyboard::WasReleasedThisFrame("escape"));
    EXPECT_FALSE(Keyboard::IsHeld("escape"));
}

// Deltas sum within a frame, so (3, 1) and (2, -4) read as (5, -3). A sum is needed because
// several motions can arrive between two updates, and keeping just the last would lose movement.
TEST(InputDevices, PointerDeltasAddUpUntilTheUpdateAndThenRest) {
    Harness h;
    InputSystem::SetControl("<Mouse>/delta", Vector2{3, 1});
    InputSystem::SetControl("<Mouse>/delta", Vector2{2, -4});
    // Writes one component of the scroll vector; x was not written and reads 0.
    InputSystem::SetControl("<Mouse>/scroll/y", 1.0f);
    InputSystem::SetControl("<Mouse>/position", Vector2{40, 30});
    h.Step();
    EXPECT_EQ(Engine::Mouse::Delta(), (Vector2{5, -3}));
    EXPECT_EQ(Engine::Mouse::Scroll(), (Vector2{0, 1}));
    h.Step();
    EXPECT_EQ(Engine::Mouse::Delta(), Vector2{});
    EXPECT_EQ(Engine::Mouse::Scroll(), Vector2{});
    EXPECT_EQ(Engine::Mouse::Position(), (Vector2{40, 30}));  // a position stays
}

TEST(InputDevices, GamepadsPlugInAndOutAndDeriveStickDirections) {
    Harness h;
    using Engine::Gamepad;
    EXPECT_EQ(Gamepad::ConnectedCount(), 0);
    const int pad1Trigger = InputControls::Find("<Gamepad1>/leftTrigger");
    InputControls::Write(pad1Trigger, {1.0f});  // unplugged: ignored
    h.Step();
    EXPECT_EQ(InputControls::Read(pad1Trigger).x, 0.0f);

    Gamepad::Connect(1, "Pad B");
    // Pad 1 becomes the current one although slot 0 is empty, so values written below through the
    // unnumbered paths can be read back through "<Gamepad1>".
    EXPECT_EQ(Gamepad::Current(), 1);
    InputSystem::SetControl("<Gamepad>/leftStick", Vector2{-0.5f, 0.8f});  // the current pad
    InputSystem::SetControl("<Gamepad>/leftTrigger", 0.7f);
    h.Step();
    auto read = [](const char* path) { return InputControls::Read(InputControls::Find(path)).x; };
    // The four directions are derived from the stick vector and are not negative: x = -0.5 gives
    // left 0.5 and right 0, and y = 0.8 gives up 0.8. The signed value stays readable as
    // leftStick/x.
    EXPECT_FLOAT_EQ(read("<Gamepad1>/leftStick/left"), 0.5f);
    EXPECT_FLOAT_EQ(read("<Gamepad1>/leftStick/right"), 0.0f);
    EXPECT_FLOAT_EQ(read("<Gamepad1>/leftStick/up"), 0.8f);
    EXPECT_FLOAT_EQ(read("<Gamepad1>/leftStick/x"), -0.5f);
    EXPECT_FLOAT_EQ(read("<Gamepad1>/leftTrigger"), 0.7f);
    // The unnumbered path resolves to two controls with a single pad plugged in, so the size of
    // the result is no count of connected pads.
    EXPECT_EQ(InputControls::Resolve("<Gamepad>/leftTrigger").size(), 2u);

    // No release is written before unplugging. The trigger held at 0.7 and the derived left
    // direction must still fall to 0, or an action bound to them would stay on with no pad left to
    // end it.
    Gamepad::Disconnect(1);
    h.Step();
    EXPECT_EQ(read("<Gamepad1>/leftTrigger"), 0.0f);
    EXPECT_EQ(read("<Gamepad1>/leftStick/left"), 0.0f);
    EXPECT_EQ(Gamepad::ConnectedCount(), 0);
}

// What an on-screen steering button does: it writes a stick direction, which holds like any other
// control while the stick itself moves the other directions.
TEST(InputDevices, AStickDirectionWrittenByHandHoldsBesideTheStick) {
    // No pad is connected in this test, yet writes to the unnumbered path are accepted and read
    // back.
    Harness h;
    auto read = [](const char* path) { return InputControls::Read(InputControls::Find(path)).x; };
    struct Step {
        const char* what;
        const char* path;  // written before the frame; nullptr: nothing
        float value;
        float left, right;  // "<Gamepad>/leftStick/left" and "/right" after the frame
    };
    // The rows share one Harness and each starts from the state the earlier ones left, so their
    // order matters. A direction reads as the larger of the value written by hand and the stick's
    // own share: in the last row left is max(0.25, 0.4) = 0.4, and in the third the hand-written
    // 1.0 stays while the stick gives right 0.6.
    const Step steps[] = {
        {"left written", "<Gamepad>/leftStick/left", 1.0f, 1.0f, 0.0f},
        {"holds in the next frame", nullptr, 0, 1.0f, 0.0f},
        {"stick pushed right", "<Gamepad>/leftStick/x", 0.6f, 1.0f, 0.6f},
        {"left released", "<Gamepad>/leftStick/left", 0.0f, 0.0f, 0.6f},
        {"stick pushed left", "<Gamepad>/leftStick/x", -0.4f, 0.4f, 0.0f},
        {"left written below the stick", "<Gamepad>/leftStick/left", 0.25f, 0.4f, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.path) {
            // Stops the test on a refused write, since the later rows build on this one.
            ASSERT_TRUE(InputSystem::SetControl(s.path, s.value));
        }
        h.Step();
        EXPECT_FLOAT_EQ(read("<Gamepad>/leftStick/left"), s.left);
        EXPECT_FLOAT_EQ(read("<Gamepad>/leftStick/right"), s.right);
    }
}

TEST(InputDevices, AccelerometerReadsZeroUntilPresent) {
    Harness h;
    InputSystem::SetControl("<Accelerometer>/acceleration", Engine::Vector3{0.2f, -1, 0});
    h.Step();
    EXPECT_EQ(Engine::Accelerometer::Acceleration(), Engine::Vector3{});
    // The value written while the device was absent has been kept: it shows at once, with no new
    // write or step.
    Engine::Accelerometer::SetPresent(true);
    EXPECT_EQ(Engine::Accelerometer::Acceleration(), (Engine::Vector3{0.2f, -1, 0}));
}

// What the camera's pinch reads: two fingers with their phases, positions and earlier positions.
TEST(InputDevices, TwoFingersGivePhasesPositionsAndHistory) {
    Harness h;
    using Engine::TouchInput;
    using Engine::Touchscreen;
    // Gathers the phases in touch order, so that one comparison checks both their values and how
    // many touches there are.
    auto phases = [] {
        std::vector<TouchPhase> out;
        for (int i = 0; i < TouchInput::ActiveTouchCount(); ++i) out.push_back(TouchInput::GetActiveTouch(i).phase);
        return out;
    };

    Touchscreen::BeginTouch(7, {100, 200});
    Touchscreen::BeginTouch(9, {300, 200});
    h.Step();
    ASSERT_EQ(TouchInput::ActiveTouchCount(), 2);
    EXPECT_EQ(phases(), (std::vector{TouchPhase::Began, TouchPhase::Began}));
    EXPECT_EQ(TouchInput::GetActiveTouch(0).fingerId, 7);
    EXPECT_EQ(TouchInput::GetActiveTouch(1).fingerId, 9);
    EXPECT_TRUE(TouchInput::GetActiveTouch(0).history.empty());

    Touchscreen::MoveTouch(9, {320, 210});
    h.Step();
    // Finger 7 got no call this frame and turns Stationary by itself. Finger 9 went from (300,
    // 200) to (320, 210), a delta of (20, 10), and its old position moved into the history.
    EXPECT_EQ(phases(), (std::vector{TouchPhase::Stationary, TouchPhase::Moved}));
    const Engine::Touch second = TouchInput::GetActiveTouch(1);
    EXPECT_EQ(second.position, (Vector2{320, 210}));
    EXPECT_EQ(second.deltaPosition, (Vector2{20, 10}));
    EXPECT_EQ(second.history, (std::vector<Vector2>{{300, 200}}));

    Touchscreen::MoveTouch(7, {90, 200});
    h.Step();
    // History grows by one entry a frame, not one per move: finger 7 rested at (100, 200) for a
    // frame, so that position appears twice.
    EXPECT_EQ(TouchInput::GetActiveTouch(0).history, (std::vector<Vector2>{{100, 200}, {100, 200}}));  // newest first
    EXPECT_EQ(TouchInput::GetActiveTouch(1).history.front(), (Vector2{320, 210}));

    Touchscreen::EndTouch(7);
    h.Step();
    // A lifted finger stays in the list for one frame so that its Ended phase can be seen; the
    // next step removes it.
    EXPECT_EQ(phases(), (std::vector{TouchPhase::Ended, TouchPhase::Stationary}));
    h.Step();
    ASSERT_EQ(TouchInput::ActiveTouchCount(), 1);
    EXPECT_EQ(TouchInput::GetActiveTouch(0).fingerId, 9);

    // A new finger takes the freed first slot, so it is touch 0 of the control paths.
    Touchscreen::BeginTouch(11, {50, 50});
    h.Step();
    EXPECT_EQ(InputControls::Read(InputControls::Find("<Touchscreen>/touch0/position")).AsVector2(), (Vector2{50, 50}));
    Touchscreen::CancelTouch(11);
    Touchscreen::EndTouch(9);
    h.Step();
    // Touches are listed by slot, not by age: finger 11 sits in the freed slot 0 and comes before
    // the older finger 9.
    EXPECT_EQ(phases(), (std::vector{TouchPhase::Canceled, TouchPhase::Ended}));
    h.Step();
    EXPECT_EQ(TouchInput::ActiveTouchCount(), 0);
}

}  // namespace

namespace {

using Engine::Input;
using Engine::KeyCode;

TEST(InputQueries, KeyCodesAndNamedAxesReadTheDevices) {
    Harness h;
    Engine::Gamepad::Connect(0);
    InputSystem::SetControl("<Keyboard>/f", 1.0f);
    InputSystem::SetControl("<Gamepad>/buttonNorth", 1.0f);
    InputSystem::SetControl("<Keyboard>/a", 1.0f);
    InputSystem::SetControl("<Gamepad>/leftStick", Vector2{0.3f, -0.8f});
    InputSystem::SetControl("<Mouse>/delta", Vector2{20, -10});
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(102)));  // F
    EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(333)));  // gamepad button 3
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Key A gives -1 and the stick 0.3, and the one with the larger magnitude wins. Vertical has
    // no key down, so the stick's -0.8 passes through.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);  // the key is pushed further than the stick
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.8f);
    // The mouse axes are the frame's delta times 0.1: (20, -10) gives 2 and -1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    h.Step();
    EXPECT_TRUE(Input::GetKey(static_cast<KeyCode>(102)));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(102)));
    InputSystem::SetControl("<Keyboard>/f", 0.0f);
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(static_cast<KeyCode>(102)));

    Engine::Testing::LogCapture log;
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.0f);
    // An unknown axis reads 0 and warns on the first query only, so code that asks every frame
    // does not flood the log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Sideways"), 1);
}

}  // namespace
