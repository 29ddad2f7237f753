#include <gtest/gtest.h>

#include "engine/Input/InputSystem.h"
#include "engine/Input/Keyboard.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Input/CustomOnScreenButton.h"
#include "korvanta/Input/GameInputs.h"

namespace {

using Engine::Testing::Harness;
using Korvanta::CustomOnScreenButton;

struct Press {
    bool down;          // pointer down, else up
    int counter;        // pointers pressing, after the event
    bool heldAfter;     // the control, after the next input update
};

// The counter decides: the first press sends 1, the last release 0, a stray release nothing.
TEST(CustomOnScreenButton, SendsOnlyTheFirstPressAndTheLastRelease) {
    const std::vector<std::pair<const char*, std::vector<Press>>> cases = {
        {"two fingers", {{true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 0, false}}},
        {"stray release", {{false, -1, false}, {true, 0, false}, {true, 1, true}, {false, 0, false}}},
    };
    for (const auto& [what, presses] : cases) {
        SCOPED_TRACE(what);
        Harness h;
        auto* button = Harness::CreateObject("Gas")->AddComponent<CustomOnScreenButton>();
        button->m_ControlPath = "<Keyboard>/w";
        for (size_t i = 0; i < presses.size(); ++i) {
            SCOPED_TRACE(i);
            if (presses[i].down)
                button->OnPointerDown({static_cast<int>(i), {}});
            else
                button->OnPointerUp({static_cast<int>(i), {}});
            EXPECT_EQ(button->Counter(), presses[i].counter);
            h.Step();
            EXPECT_EQ(Engine::Keyboard::IsHeld("w"), presses[i].heldAfter);
        }
    }
}

TEST(CustomOnScreenButton, DrivesTheActionsBoundToItsControl) {
    Harness h;
    Korvanta::GameInputs inputs;
    inputs.Enable();
    int presses = 0;
    inputs.Player().NOS()->started += [&presses](const Engine::InputActionCallbackContext&) { ++presses; };
    auto* button = Harness::CreateObject("Boost")->AddComponent<CustomOnScreenButton>();
    button->m_ControlPath = "<Gamepad>/buttonSouth";
    button->OnPointerDown({});
    button->OnPointerDown({});  // a second finger: nothing new is sent
    h.Step();
    EXPECT_FLOAT_EQ(inputs.Player().NOS()->ReadValue<float>(), 1.0f);
    button->OnPointerUp({});
    h.Step();
    EXPECT_EQ(presses, 1);
    button->OnPointerUp({});
    h.Step();
    EXPECT_FLOAT_EQ(inputs.Player().NOS()->ReadValue<float>(), 0.0f);
}

// An on-screen steering button writes the stick's direction, not the stick.
TEST(CustomOnScreenButton, SteersThroughAStickDirection) {
    Harness h;
    Korvanta::GameInputs inputs;
    inputs.Enable();
    auto* button = Harness::CreateObject("Steer left")->AddComponent<CustomOnScreenButton>();
    button->m_ControlPath = "<Gamepad>/leftStick/left";
    button->OnPointerDown({});
    h.Step(2);
    EXPECT_FLOAT_EQ(inputs.Player().Steering()->ReadValue<float>(), -1.0f);
    button->OnPointerUp({});
    h.Step();
    EXPECT_FLOAT_EQ(inputs.Player().Steering()->ReadValue<float>(), 0.0f);
}

}  // namespace
