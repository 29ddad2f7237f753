/*
 * Checks where InputHelper gets pointer positions and device queries from, by feeding simulated
 * controls and touches into the engine's input systems. Each test builds its own harness, sets the
 * device state, steps a frame for control values, and then asks the helper. The platform flag in
 * GameSettings picks the source: the same two touches are ignored with it off and used with it on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input/Accelerometer.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/TouchInput.h"
#include "engine/Testing/Harness.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/Controls/InputHelper.h"

namespace {

using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vector2;
using Orvik::InputHelper;

// Scope guard for a global flag: the destructor clears it even when the test body is left early,
// so later tests do not inherit it.
struct MobilePlatform {
    MobilePlatform() { Orvik::GameSettings::IsMobilePlatform = true; }
    ~MobilePlatform() { Orvik::GameSettings::IsMobilePlatform = false; }
};

TEST(InputHelper, TheNearestTouchOnAPhoneTheMouseElsewhere) {
    Engine::Testing::Harness harness;
    Engine::InputSystem::SetControl("<Mouse>/position/x", 300);
    Engine::InputSystem::SetControl("<Mouse>/position/y", 200);
    harness.Step();
    Engine::TouchInput::SetActiveTouches({Touch(0, {100, 100}, TouchPhase::Moved), Touch(1, {50, 50}, TouchPhase::Moved)});
    EXPECT_EQ(InputHelper::GetNearestTouchPosition({0, 0}), Vector2(300, 200)) << "no touch screen: the mouse";

    MobilePlatform phone;
    // (50, 50) is about 14 away and (100, 100) about 57, although the farther touch is listed
    // first.
    EXPECT_EQ(InputHelper::GetNearestTouchPosition({60, 60}), Vector2(50, 50));
    // Two fingers equally far away: the first one listed.
    Engine::TouchInput::SetActiveTouches({Touch(3, {10, 0}, TouchPhase::Began), Touch(4, {-10, 0}, TouchPhase::Began)});
    EXPECT_EQ(InputHelper::GetNearestTouchPosition({0, 0}), Vector2(10, 0));
    Engine::TouchInput::SetActiveTouches({});
    EXPECT_EQ(InputHelper::GetNearestTouchPosition({60, 60}), Vector2(0, 0)) << "no finger down";
}

TEST(InputHelper, DeviceQueries) {
    Engine::Testing::Harness harness;
    EXPECT_FALSE(InputHelper::InputSupportSplitScreen());
    // Filled beforehand to show that the list is emptied when no gamepad is there.
    std::vector<std::string> names = {"stale"};
    EXPECT_EQ(InputHelper::GetGamepadNames(names), 0);
    EXPECT_TRUE(names.empty());

    Engine::Accelerometer::SetPresent(false);
    EXPECT_EQ(InputHelper::GetAccelerometerData(), Engine::Vector3::zero());

    Engine::InputSystem::SetControl("<Keyboard>/escape", 1);
    harness.Step();
    EXPECT_TRUE(InputHelper::EscapeWasPresed());
    harness.Step();
    EXPECT_FALSE(InputHelper::EscapeWasPresed()) << "only in the frame it went down";
}

}  // namespace
