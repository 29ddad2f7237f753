// The touch pieces of the mobile panel worked by a finger through the event system: the held button,
// the drag stick, the steering wheel and the sliding panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Input/Touchscreen.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/UI/ButtonCustom.h"
#include "orvik/UI/MobileButtonsPanel.h"
#include "orvik/UI/MobileStickUI.h"
#include "orvik/UI/SteerWheelUI.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::EventSystem;
using Engine::SceneObject;
using Engine::Vector2;

constexpr int kFinger = 0;

// Members live for one test, but the mobile flag and the key store are static, so TearDown puts
// them back even when a check has failed.
class Touch : public ::testing::Test {
protected:
    void SetUp() override { Engine::KeyValueStore::Open(TestSupport::TestDataDirectory("TouchControls")); }
    void TearDown() override {
        Orvik::GameSettings::IsMobilePlatform = false;
        Engine::KeyValueStore::CloseInstance();
    }

    // A 300 x 300 image at `at` (pixels of the 1920 x 1080 reference from the bottom-left).
    SceneObject* Square(const std::string& name, const Vector2& at) {
        Engine::Image* image = Engine::DefaultControls::CreateImage(name, canvas->GetTransform());
        Engine::DefaultControls::Place(*image->GetRectTransform(), {0, 0}, {0, 0}, at, {300, 300});
        return image->GetSceneObject();
    }
    static Vector2 Centre(const SceneObject& o) { return Engine::RectTransform::Of(o.GetTransform())->WorldRect().Center(); }

    // Declared before the canvas because members are built in order: the harness has to stand
    // before CreateCanvas makes an object in it.
    Engine::Testing::Harness harness;
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
};

TEST_F(Touch, AHeldButtonTellsEnterDownUpExitAndLetsGoWhenSwitchedOffUnderTheFinger) {
    SceneObject* o = Square("Gas", {400, 400});
    auto* button = o->AddComponent<Orvik::UI::ButtonCustom>();
    std::vector<std::string> heard;
    auto note = [&heard](const char* what) { return Engine::Delegate<void()>([&heard, what] { heard.push_back(what); }); };
    button->OnPointerEnterAction += note("enter");
    button->OnPointerDownAction += note("down");
    button->OnPointerUpAction += note("up");
    button->OnPointerExitAction += note("exit");
    harness.Step();

    // A finger has no hover, so the touch itself has to bring the enter, and before the down.
    EventSystem::PointerDown(kFinger, Centre(*o));
    EXPECT_TRUE(button->Pressed && button->PointerEnter);
    EventSystem::PointerUp(kFinger, Centre(*o));
    // The flags and the list are checked after both calls, so the test leaves open which of the
    // two brings the exit.
    EventSystem::PointerRemove(kFinger);
    EXPECT_FALSE(button->Pressed || button->PointerEnter);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "up", "exit"}));

    heard.clear();
    EventSystem::PointerDown(kFinger, Centre(*o));
    // No PointerUp follows: switching the button off has to send up and exit itself, or a held
    // control would stay pressed.
    button->SetEnabled(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    EXPECT_FALSE(button->Pressed || button->PointerEnter);
}

TEST_F(Touch, TheStickReadsItsDeflectionBeyondTheDeadZoneAndSpringsBack) {
    SceneObject* base = Square("Stick", {400, 400});
    Engine::Image* icon = Engine::DefaultControls::CreateImage("Icon", base->GetTransform());
    auto* stick = base->AddComponent<Orvik::UI::MobileStickUI>();
    stick->StickIcon = icon;
    harness.Step();

    const Vector2 from = Centre(*base);
    EventSystem::PointerDown(kFinger, from);
    EventSystem::PointerMove(kFinger, from + Vector2{250, 0});
    EventSystem::PointerMove(kFinger, from + Vector2{500, 0});
    EXPECT_TRUE(stick->IsPressed);
    EXPECT_FLOAT_EQ(stick->StickPos.x, 200.0f) << "held within its radius";
    // The dead zone of 30 comes off the held deflection and the rest is divided by 230: 170 / 230
    // is about 0.739, so a stick at its limit reads less than 1.
    EXPECT_FLOAT_EQ(stick->InputValue.x, (200.0f - 30.0f) / 230.0f);
    EXPECT_FLOAT_EQ(stick->InputValue.y, 0.0f);
    EXPECT_EQ(icon->GetRectTransform()->AnchoredPosition(), (Vector2{200, 0}));

    EventSystem::PointerUp(kFinger, from + Vector2{500, 0});
    EXPECT_FALSE(stick->IsPressed);
    EXPECT_EQ(stick->InputValue, Vector2::zero());
    EXPECT_EQ(icon->GetRectTransform()->AnchoredPosition(), Vector2::zero());

    EventSystem::PointerDown(kFinger, from);
    EventSystem::PointerMove(kFinger, from + Vector2{0, -100});
    // The dead zone comes off the length and the sign goes on after: -(70 / 230), about -0.304,
    // where taking 30 from -100 would give -130 / 230.
    EXPECT_FLOAT_EQ(stick->InputValue.y, -(100.0f - 30.0f) / 230.0f);
    // Deactivated in mid-drag with no PointerUp, the stick must still go back to zero.
    base->SetActive(false);
    EXPECT_FALSE(stick->IsPressed);
    EXPECT_EQ(stick->InputValue, Vector2::zero());
}

// Here the finger goes through Touchscreen, and a harness step follows each change so that the
// wheel gets a frame to see it.
TEST_F(Touch, TheWheelTurnsWithTheFingerGoingRoundItAndSpringsBackWhenLetGo) {
    Content::RegisterAll();
    SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    Orvik::GameSettings::IsMobilePlatform = true;
    SceneObject* o = Square("Wheel", {960, 540});
    auto* wheel = o->AddComponent<Orvik::UI::SteerWheelUI>();
    wheel->UserInput = SceneObject::Create("Player")->AddComponent<Orvik::CarControllerInput>();
    harness.Step();
    const Vector2 centre = Centre(*o);
    // A finger on the wheel's right edge going a quarter round anticlockwise, over the top.
    Engine::Touchscreen::BeginTouch(kFinger, centre + Vector2{100, 0});
    harness.Step();
    // 70.7 is 100 × cos 45°, so the finger keeps to a circle of radius 100 and covers the quarter
    // turn in two moves of 45 degrees.
    Engine::Touchscreen::MoveTouch(kFinger, centre + Vector2{70.7f, 70.7f});
    harness.Step();
    Engine::Touchscreen::MoveTouch(kFinger, centre + Vector2{0, 100});
    harness.Step();
    EXPECT_TRUE(wheel->WheelIsPressed);
    EXPECT_NEAR(wheel->CurrentSteerAngle, 90.0f, 1.0f);
    // The steer angle grows anticlockwise while the control turns negative: 90 degrees gives -0.5.
    EXPECT_NEAR(wheel->HorizontalControl, -0.5f, 0.01f) << "anticlockwise steers left";

    Engine::Touchscreen::EndTouch(kFinger);
    harness.Step();
    EXPECT_FALSE(wheel->WheelIsPressed);
    // Read after the step that ends the touch, as that step may already have turned the wheel; the
    // six steps below are then measured alone.
    const float released = wheel->CurrentSteerAngle;
    harness.Step(6);  // 0.1 s at 360 degrees per second back towards straight
    EXPECT_NEAR(wheel->CurrentSteerAngle, released - 36.0f, 0.1f);
    // Some 54 degrees are left, 0.15 s at this speed. The exact comparison demands that the wheel
    // stops at zero and does not swing past it.
    harness.StepSeconds(0.2);
    EXPECT_EQ(wheel->CurrentSteerAngle, 0.0f);
}

TEST_F(Touch, ThePanelOpensAtOnceWhenLeftOpenAndSlidesAtItsSpeedOtherwise) {
    struct Case {
        // A stored 2 counts as closed, so the value must not be read as plain zero or non-zero.
        int stored;  // "ButtonsPanelIsOpen"
        bool open;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    for (const Case& c : cases) {
        Engine::KeyValueStore::Instance().SetInt(Orvik::UI::MobileButtonsPanel::ButtonsPanelIsOpenKey, c.stored);
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("Panel", canvas->GetTransform());
        auto* panel = rect->GetSceneObject()->AddComponent<Orvik::UI::MobileButtonsPanel>();
        panel->CloseY = -300;
        panel->OpenY = 200;
        panel->OpenButton = Engine::DefaultControls::CreateButton("Open", rect->GetTransform(), "OPEN");
        panel->CloseButton = Engine::DefaultControls::CreateButton("Close", rect->GetTransform(), "CLOSE");
        // One frame has to be enough: sliding at 1000 units per second would cover about 17 of the
        // 500 units, so an open panel must be placed at its end directly.
        harness.Step();
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, c.open ? 200.0f : -300.0f) << c.stored;
        EXPECT_EQ(panel->OpenButton->GetSceneObject()->ActiveSelf(), !c.open) << c.stored;
        EXPECT_EQ(panel->CloseButton->GetSceneObject()->ActiveSelf(), c.open) << c.stored;
        Engine::Destroy(rect->GetSceneObject());
        harness.Step();
    }

    Engine::KeyValueStore::Instance().SetInt(Orvik::UI::MobileButtonsPanel::ButtonsPanelIsOpenKey, 0);
    Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("Panel", canvas->GetTransform());
    auto* panel = rect->GetSceneObject()->AddComponent<Orvik::UI::MobileButtonsPanel>();
    panel->CloseY = -300;
    panel->OpenY = 200;
    panel->OpenButton = Engine::DefaultControls::CreateButton("Open", canvas->GetTransform(), "OPEN");
    panel->CloseButton = Engine::DefaultControls::CreateButton("Close", canvas->GetTransform(), "CLOSE");
    harness.Step();
    panel->OpenButton->Press();
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(Orvik::UI::MobileButtonsPanel::ButtonsPanelIsOpenKey), 1);
    harness.StepSeconds(0.25);  // 1000 units per second
    // 0.25 s × 1000 is 250 of the 500 units, from -300 to -50; the margin of 20 allows for about
    // one frame's movement.
    EXPECT_NEAR(rect->AnchoredPosition().y, -300.0f + 250.0f, 20.0f);
    harness.StepSeconds(0.3);
    // 0.55 s in all is longer than the 0.5 s the way takes, so this shows that the slide stops on
    // OpenY.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 200.0f);
    panel->CloseButton->Press();
    // Checked without a step: the stored state and the buttons change with the press, ahead of the
    // slide.
    EXPECT_FALSE(Orvik::UI::MobileButtonsPanel::ButtonsPanelIsOpen());
    EXPECT_TRUE(panel->OpenButton->GetSceneObject()->ActiveSelf());
    harness.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -300.0f);
}

}  // namespace
