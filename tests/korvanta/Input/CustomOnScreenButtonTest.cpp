#include <gtest/gtest.h>

#include "engine/Input/InputSystem.h"
#include "engine/Input/Keyboard.h"
#include "engine/Input/TouchInput.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Input/CustomOnScreenButton.h"
#include "korvanta/Input/GameInputs.h"

namespace {

using Engine::Testing::Harness;
using Korvanta::CustomOnScreenButton;

// One pointer event with the count and control state expected after it. The rows of a case build
// on each other, since they run on the same button.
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
            Engine::PointerEventData pointer;
            pointer.pointerId = static_cast<int>(i);
            if (presses[i].down)
                button->OnPointerDown(pointer);
            else
                button->OnPointerUp(pointer);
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
    Engine::PointerEventData pointer;
    button->OnPointerDown(pointer);
    button->OnPointerDown(pointer);  // a second finger: nothing new is sent
    h.Step();
    EXPECT_FLOAT_EQ(inputs.Player().NOS()->ReadValue<float>(), 1.0f);
    button->OnPointerUp(pointer);
    h.Step();
    EXPECT_EQ(presses, 1);
    button->OnPointerUp(pointer);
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
    Engine::PointerEventData pointer;
    button->OnPointerDown(pointer);
    h.Step(2);
    EXPECT_FLOAT_EQ(inputs.Player().Steering()->ReadValue<float>(), -1.0f);
    button->OnPointerUp(pointer);
    h.Step();
    EXPECT_FLOAT_EQ(inputs.Player().Steering()->ReadValue<float>(), 0.0f);
}

// The interface's touches reach it: fingers landing on its image hold the control, the last one
// lifting releases it, and a finger landing beside it does nothing.
TEST(CustomOnScreenButton, TouchesOnItsImageHoldItsControl) {
    Harness h;
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("HUD");
    Engine::Image* image = Engine::DefaultControls::CreateImage("Gas", canvas->GetTransform(), "ArrowUp");
    Engine::DefaultControls::Place(*image->GetRectTransform(), {1, 0}, {1, 0}, {-100, 100}, {160, 160});
    auto* button = image->GetSceneObject()->AddComponent<CustomOnScreenButton>();
    button->m_ControlPath = "<Keyboard>/w";
    h.Step();
    const Engine::Vector2 on = image->GetRectTransform()->WorldRect().Center(), beside{100, 100};
    using Engine::TouchPhase;
    const struct {
        std::vector<Engine::Touch> touches;
        bool held;
    } frames[] = {
        {{{1, beside, TouchPhase::Began}}, false},
        {{{1, beside, TouchPhase::Stationary}, {2, on, TouchPhase::Began}}, true},
        {{{1, beside, TouchPhase::Ended}, {2, on, TouchPhase::Stationary}, {3, on, TouchPhase::Began}}, true},
        {{{2, on, TouchPhase::Ended}, {3, on, TouchPhase::Stationary}}, true},
        {{{3, on, TouchPhase::Ended}}, false},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        Engine::TouchInput::SetActiveTouches(frames[i].touches);
        h.Step(2);  // the press goes out at this frame's end, the control reads it at the next input update
        EXPECT_EQ(Engine::Keyboard::IsHeld("w"), frames[i].held);
    }
    EXPECT_EQ(button->Counter(), 0);
}

}  // namespace
