/*
 * Feeds hand-made SDL events to WindowEvents::Dispatch and checks, after a frame step, the state
 * that the keyboard, mouse and touch queries report. The listener must be installed before the
 * first dispatch for the events to reach the controls.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Input/InputControls.h"
#include "engine/Input/Keyboard.h"
#include "engine/Input/Mouse.h"
#include "engine/Input/SdlInputBackend.h"
#include "engine/Input/TouchInput.h"
#include "engine/Runtime/WindowEvents.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Testing::Harness;
using Engine::Vector2;

// Zero-initialises the whole event, so the fields not set here hold no stray values.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// What the window's pump hands over reaches the controls at the next input update.
TEST(SdlInputBackend, KeysMouseAndWheelReachTheControls) {
    Harness h;
    Engine::InputControls::Count();  // installs the listener
    Engine::WindowEvents::Dispatch(Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    Engine::WindowEvents::Dispatch(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 5;
    motion.motion.xrel = 3;
    motion.motion.yrel = 2;
    Engine::WindowEvents::Dispatch(motion);
    // The same motion is sent twice: xrel 3 + 3 gives 6, and yrel 2 + 2 gives -4 once the axis is
    // turned to point up.
    Engine::WindowEvents::Dispatch(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // A flipped wheel reports the opposite sign, so y = 1 must arrive as -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Engine::WindowEvents::Dispatch(wheel);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    Engine::WindowEvents::Dispatch(button);
    h.Step();
    EXPECT_TRUE(Engine::Keyboard::IsHeld("rightShift"));
    EXPECT_TRUE(Engine::Keyboard::IsHeld("upArrow"));
    EXPECT_EQ(Engine::Mouse::Delta(), (Vector2{6, -4}));  // SDL's y grows downwards
    EXPECT_EQ(Engine::Mouse::Scroll(), (Vector2{0, -1}));
    EXPECT_TRUE(Engine::Mouse::IsButtonHeld(0));

    // A key repeat is no new press; the release is.
    Engine::WindowEvents::Dispatch(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    // The repeat comes after the release in the same frame. Taken as a press, it would leave the
    // key held.
    Engine::WindowEvents::Dispatch(Key(SDL_KEYDOWN, SDL_SCANCODE_UP, 1));
    h.Step();
    EXPECT_FALSE(Engine::Keyboard::IsHeld("upArrow"));
    EXPECT_TRUE(Engine::Keyboard::IsHeld("rightShift"));

    // Fingers become touches with stable ids until they lift.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4242;
    Engine::WindowEvents::Dispatch(finger);
    h.Step();
    ASSERT_EQ(Engine::TouchInput::ActiveTouchCount(), 1);
    EXPECT_EQ(Engine::TouchInput::GetActiveTouch(0).phase, Engine::TouchPhase::Began);
    // Reuses the event from the touch-down, so the fingerId matches and the lift ends that same
    // touch.
    finger.type = SDL_FINGERUP;
    Engine::WindowEvents::Dispatch(finger);
    h.Step();
    EXPECT_EQ(Engine::TouchInput::GetActiveTouch(0).phase, Engine::TouchPhase::Ended);
}

}  // namespace
