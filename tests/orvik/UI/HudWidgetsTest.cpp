// The vehicle package's small display pieces and its demo menu.

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "engine/Audio/AudioListener.h"
#include "engine/Input/Cursor.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/Text.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/UI/CarStateUI.h"
#include "orvik/UI/DisappearingText.h"
#include "orvik/UI/FPSCounter.h"
#include "orvik/UI/Menu.h"
#include "orvik/UI/QualitySwitch.h"
#include "orvik/UI/TargetFrameSwitch.h"
#include "orvik/Utils/SoundHelper.h"
#include "orvik/GamePlay/VehicleController.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::SceneObject;
using Engine::Text;

// Shared setup for the tests of the display pieces: a harness that advances frames by hand, a
// canvas for labels to hang on and a key-value store opened for the run of one test. A test builds
// its widget, steps the harness and then reads back label texts or engine state.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override { Engine::KeyValueStore::Open(TestSupport::TestDataDirectory("HudWidgets")); }
    // IsMobilePlatform is static and would outlive the test, so it goes back to false here even
    // when a check fails halfway. The store opened in SetUp is closed in the same place.
    void TearDown() override {
        Orvik::GameSettings::IsMobilePlatform = false;
        Engine::KeyValueStore::CloseInstance();
    }
    // The text starts empty, so a later check for "" shows that the widget has not written to it
    // yet.
    Text* Label(const std::string& name) { return Engine::DefaultControls::CreateText(name, canvas->GetTransform(), ""); }
    // Calls the handler directly with a default event. No screen position or event system takes
    // part, so the target needs no layout.
    static void Click(Engine::IPointerClickHandler& target) {
        Engine::PointerEventData e;
        target.OnPointerClick(e);
    }

    // Must stay above the canvas: members are initialised in declaration order, and the canvas is
    // created by an initialiser that runs once the harness exists.
    Engine::Testing::Harness harness;
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
};

TEST_F(Widgets, TheSpeedReadoutShowsTheBoundVehiclesSpeedInThePackagesUnitAtItsInterval) {
    Content::RegisterAll();
    struct Case {
        Orvik::MeasurementSystem system;
        const char* units;
        // 10 m/s is 10 * 3.6 = 36 km/h, and 10 * 2.237 = 22.37 mph, shown without decimals as 22.
        const char* speed;  // at 10 m/s
    } cases[] = {{Orvik::MeasurementSystem::KM, "KM/H", "36"}, {Orvik::MeasurementSystem::Mile, "MP/H", "22"}};
    for (const Case& c : cases) {
        // Set before the readout is activated, because the units label is checked right after
        // activation, with no frame in between.
        Orvik::B::GameSettings()->EnumMeasurementSystem = c.system;
        // A floating body: its speed is what the test gives it.
        auto* body = SceneObject::Create("Car");
        body->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
        body->AddComponent<Engine::BoxCollider>();
        auto* car = body->AddComponent<Orvik::VehicleController>();
        auto* o = SceneObject::Create("Speed");
        // Kept inactive while the fields are filled in, so that the component starts with its
        // interval and both labels in place.
        o->SetActive(false);
        auto* readout = o->AddComponent<Orvik::UI::CarStateUI>();
        // Half a second is 30 frames at 60 a second. The 10 frames below (0.17 s) stay short of
        // it, and the 25 after them make 35 (0.58 s), which passes it once.
        readout->UpdateSpeedTime = 0.5f;
        readout->CurrentSpeedText = Label("Speed");
        readout->MeasurementUnits = Label("Units");
        o->SetActive(true);
        EXPECT_EQ(readout->MeasurementUnits->GetText(), c.units);
        harness.Step();
        EXPECT_EQ(readout->CurrentSpeedText->GetText(), "") << "unbound, nothing to show";

        readout->Initialize(car);
        harness.Step();
        EXPECT_EQ(readout->CurrentSpeedText->GetText(), "0");
        for (int i = 0; i < 10; ++i) {
            // The velocity is set anew before the step, so nothing the simulation did to the body
            // in the last frame changes the expected figure.
            car->RB()->SetVelocity({0, 0, 10});
            harness.Step();
        }
        EXPECT_EQ(readout->CurrentSpeedText->GetText(), "0") << "not yet half a second";
        for (int i = 0; i < 25; ++i) {
            car->RB()->SetVelocity({0, 0, 10});
            harness.Step();
        }
        EXPECT_EQ(readout->CurrentSpeedText->GetText(), c.speed);
        // The readout object stays alive into the next pass, so it lets go of the car before the
        // car is destroyed.
        readout->Uninitialize();
        Engine::Destroy(car->GetSceneObject());
        harness.Step();
    }
    // The settings are reached through a static call and shared with other tests, so the unit is
    // put back to kilometres.
    Orvik::B::GameSettings()->EnumMeasurementSystem = Orvik::MeasurementSystem::KM;
}

TEST_F(Widgets, ATextSetToFadeOnLeavingIgnoresEntriesAndFadesOnceThenGoes) {
    auto* holder = SceneObject::Create("Sign");
    auto* trigger = holder->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    auto* sign = holder->AddComponent<Orvik::UI::DisappearingText>();
    sign->Action = Orvik::UI::DisappearAction::OnTriggerExit;
    sign->DisappearTime = 1.0f;
    Text* text = Label("Welcome");
    sign->Text = text;
    // The reference can be tested after the object is destroyed. The plain text pointer must not
    // be used from then on.
    Engine::Ref<SceneObject> textObject(text->GetSceneObject());
    harness.Step();

    // The trigger handlers are called by hand with the sign's own collider, so no second body has
    // to move through it.
    sign->OnTriggerEnter(*trigger);
    EXPECT_FALSE(sign->IsFading());
    sign->OnTriggerExit(*trigger);
    ASSERT_TRUE(sign->IsFading());
    harness.StepSeconds(0.5);
    const float alpha = text->GetColor().a;
    // Half of a one-second fade leaves alpha at about 0.5; the tolerance of 0.05 allows three
    // frames of 1/60 s.
    EXPECT_NEAR(alpha, 0.5f, 0.05f);
    sign->OnTriggerExit(*trigger);  // a second pass changes nothing
    harness.Step();
    // One frame takes 1/60, about 0.017, off alpha. A fade begun again would be back near 1, and
    // two fades at once would take 0.033; both fall outside the 0.01 tolerance.
    EXPECT_NEAR(text->GetColor().a, alpha - 1.0f / 60.0f, 0.01f);
    // 0.5 s, one frame and 0.6 s come to about 1.12 s, past the DisappearTime of 1 s.
    harness.StepSeconds(0.6);
    EXPECT_FALSE(textObject) << "the text's object is gone";
}

TEST_F(Widgets, TheFrameCapSwitchStartsAtThePlatformsRateAndTogglesBetweenThirtyAndSixty) {
    for (bool mobile : {true, false}) {
        Orvik::GameSettings::IsMobilePlatform = mobile;
        auto* cap = SceneObject::Create("Cap")->AddComponent<Orvik::UI::TargetFrameSwitch>();
        cap->CurrentFpsText = Label("Cap");
        harness.Step();
        EXPECT_EQ(Engine::Application::TargetFrameRate(), mobile ? 30 : 60);
        EXPECT_EQ(cap->CurrentFpsText->GetText(), mobile ? "Max FPS: 30" : "Max FPS: 60");
        // 61 is neither of the switch's two rates. The first click must give 60 whether the pass
        // began at 30 or 60, so the choice follows the current cap and not the starting one.
        Engine::Application::SetTargetFrameRate(61);  // the game's own cap
        Click(*cap);
        EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
        Click(*cap);
        EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
        EXPECT_EQ(cap->CurrentFpsText->GetText(), "Max FPS: 30");
        Engine::Destroy(cap->GetSceneObject());
        harness.Step();
    }
}

TEST_F(Widgets, TheQualitySwitchAppliesTheStoredLevelWrappedIntoTheListAndStepsRound) {
    // The expected levels below are worked out for a list of three, so another length ends the
    // test here.
    ASSERT_EQ(Engine::QualitySettings::Count(), 3);
    struct Case {
        int stored;  // -1: none stored
        // With three levels, 7 wraps to 7 - 6 = 1 and -2 to -2 + 3 = 1. With nothing stored the
        // last level, 2, applies.
        int applied;
    } cases[] = {{-1, 2}, {1, 1}, {7, 1}, {-2, 1}};
    for (const Case& c : cases) {
        // Clears the level left by the pass before, which the case with nothing stored depends on.
        Engine::KeyValueStore::Instance().DeleteAll();
        if (c.stored != -1) Orvik::UI::QualitySwitch::SetQualityIndex(c.stored);
        auto* quality = SceneObject::Create("Quality")->AddComponent<Orvik::UI::QualitySwitch>();
        quality->CurrentFpsText = Label("Quality");
        harness.Step();
        EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), c.applied) << c.stored;
        EXPECT_EQ(quality->CurrentFpsText->GetText(), "Quality: " + Engine::QualitySettings::Names()[c.applied]);
        Engine::Destroy(quality->GetSceneObject());
        harness.Step();
    }
    auto* quality = SceneObject::Create("Quality")->AddComponent<Orvik::UI::QualitySwitch>();
    // Stored after the component is added but before its first frame. The click must go on from
    // this 2: the last case above applied 1, which would step to 2 and not to 0.
    Orvik::UI::QualitySwitch::SetQualityIndex(2);
    harness.Step();
    Click(*quality);
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0) << "the last level wraps to the first";
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(Orvik::UI::QualitySwitch::QualityKey), 0);
}

TEST_F(Widgets, TheFrameCounterCountsFramesOverItsTimeAndHoldsWhilePausedOrWithoutTime) {
    Text* text = Label("Fps");
    // The counter is given no label; it sits on the text's own object and writes there.
    auto* counter = text->GetSceneObject()->AddComponent<Orvik::UI::FPSCounter>();
    // 0.4 s is 24 frames, and 24 / 0.4 = 60.
    harness.StepSeconds(0.4);
    EXPECT_EQ(text->GetText(), "60");
    Engine::Time::SetTimeScale(0);
    // A marker text, so that a write during the pause would show. Frames still run at time scale
    // 0, but they add no game time.
    text->SetText("held");
    harness.StepSeconds(2);
    EXPECT_EQ(text->GetText(), "held") << "a paused game counts no time";
    Engine::Time::SetTimeScale(1);
    // A zero interval gives no span to divide a frame count by. Timer and count are cleared as
    // well, so nothing from the earlier frames carries over.
    counter->UpdateTime = 0;
    counter->Timer = 0;
    counter->FpsCount = 0;
    text->SetText("none");
    harness.Step(10);
    EXPECT_EQ(text->GetText(), "none") << "no time, no figure";
}

TEST_F(Widgets, AnObjectGetsOneAudioListenerOnly) {
    auto* o = SceneObject::Create("Eyes");
    Engine::AudioListener* added = Orvik::SoundHelper::TryAddAudioListiner(o);
    ASSERT_NE(added, nullptr);
    // Null means that nothing was added; the listener already present is not handed back.
    EXPECT_EQ(Orvik::SoundHelper::TryAddAudioListiner(o), nullptr);
    EXPECT_EQ(o->GetComponents<Engine::AudioListener>().size(), 1u);
}

// Adds a menu with one scene button to the widget setup. The two pointers refer to the menu made
// last, so after destroying it a test must call MakeMenu again before using them.
class MenuTest : public Widgets {
protected:
    Orvik::UI::Menu* MakeMenu(bool canHide) {
        auto* o = SceneObject::Create("Menu", canvas->GetTransform());
        // The menu stays inactive until its parts and its button-to-scene entry are set, so it
        // starts fully wired.
        o->SetActive(false);
        menu = o->AddComponent<Orvik::UI::Menu>();
        menu->CanHideMainMenu = canHide;
        menu->MainParent = SceneObject::Create("Main", o->GetTransform());
        menu->SplitScreenParent = SceneObject::Create("Split Screen", o->GetTransform());
        menu->HelpTextGO = SceneObject::Create("Help", o->GetTransform());
        go = Engine::DefaultControls::CreateButton("Go", menu->MainParent->GetTransform(), "GO");
        menu->ButtonScenes.push_back({go, {"Elsewhere"}});
        o->SetActive(true);
        return menu;
    }
    // Holds the key for one frame and releases it for another, so that a following call counts as
    // a new press.
    void Escape() {
        Engine::InputSystem::SetControl("<Keyboard>/escape", 1);
        harness.Step();
        Engine::InputSystem::SetControl("<Keyboard>/escape", 0);
        harness.Step();
    }
    Orvik::UI::Menu* menu = nullptr;
    Engine::Button* go = nullptr;
};

TEST_F(MenuTest, AHidingMenuTogglesWithEscapeAndLocksTheCursorWhileHidden) {
    Engine::SceneManager::Register("Here", [](Engine::Scene) {}, 0);
    bool built = false;
    // The scene's build function sets a local flag by reference, which proves that the button led
    // to a real load and not just to a request.
    Engine::SceneManager::Register("Elsewhere", [&built](Engine::Scene) { built = true; }, 1);
    MakeMenu(true);
    harness.Step();
    EXPECT_FALSE(menu->MainParent->ActiveSelf());
    EXPECT_FALSE(menu->SplitScreenParent->ActiveSelf()) << "no split screen";
    EXPECT_TRUE(menu->HelpTextGO->ActiveSelf());
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::Locked);
    Escape();
    EXPECT_TRUE(menu->MainParent->ActiveSelf());
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::None);
    go->Press();
    harness.Step(2);
    EXPECT_TRUE(built);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Elsewhere").IsValid());
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Here").IsValid()) << "loaded in single mode";
}

TEST_F(MenuTest, WithOneSceneOrOnAPhoneTheMenuAndCursorBehaveApart) {
    Engine::SceneManager::Register("Here", [](Engine::Scene) {}, 0);
    MakeMenu(true);
    harness.Step();
    Escape();
    EXPECT_FALSE(menu->MainParent->ActiveSelf()) << "one scene: nothing to choose";
    // The first menu goes, with a frame to finish it, before a second one is made under the same
    // canvas.
    Engine::Destroy(menu->GetSceneObject());
    harness.Step();

    Orvik::GameSettings::IsMobilePlatform = true;
    // Confined is neither Locked nor None, the two states the menu sets when it hides and shows,
    // so a write to the cursor would be seen.
    Engine::Cursor::SetLockState(Engine::CursorLockMode::Confined);
    MakeMenu(false);
    harness.Step();
    EXPECT_TRUE(menu->MainParent->ActiveSelf());
    EXPECT_FALSE(menu->HelpTextGO->ActiveSelf());
    EXPECT_EQ(Engine::Cursor::LockState(), Engine::CursorLockMode::Confined) << "a phone has no cursor to lock";
}

}  // namespace
