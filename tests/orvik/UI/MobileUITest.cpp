// The mobile panel over a car of the content, its buttons tapped through the event system by a
// finger, on a mobile and on a desktop platform.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Rendering/Screen.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Core/TimeManager.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/UI/BaseControls.h"
#include "orvik/UI/MobileUI.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Button;
using Engine::SceneObject;
using Engine::Vector2;
using Orvik::UI::MobileUI;

constexpr int kFinger = 0;  // the first touch's finger id

// Notes the raises of one hub event while it lives.
template <class... Args>
class Heard {
public:
    // The handler is a member, so the delegate added here is the same one the destructor takes off
    // again. The event must outlive this object.
    explicit Heard(Engine::Event<void(Args...)>& event) : _event(event) { _event += _handler; }
    ~Heard() { _event -= _handler; }
    // The handler holds this object's address, so a copy would bring along a delegate that counts
    // into the original.
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    int count = 0;

private:
    Engine::Event<void(Args...)>& _event;
    Engine::Delegate<void(Args...)> _handler{[this](Args...) { ++count; }};
};

// Builds the mobile panel with real buttons on a canvas, and on request a player and a car. Tests
// tap a button at its place on the screen and read the result from the car, the hub events, the
// time scale or the store. The order in which panel, player and car are made differs between tests
// and is part of what they check.
class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::KeyValueStore::Open(TestSupport::TestDataDirectory("MobileUI"));
        // Must come before SpawnCar, which instantiates a vehicle by its template key.
        Content::RegisterAll();
        SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        // The panel looks at the platform when it starts, so the flag is set before a test makes
        // one. The desktop test turns it off again first.
        Orvik::GameSettings::IsMobilePlatform = true;
        canvas = Engine::DefaultControls::CreateCanvas("Canvas");
    }
    void TearDown() override {
        Orvik::GameSettings::IsMobilePlatform = false;
        Engine::KeyValueStore::CloseInstance();
    }

    // A button of the panel, in its own cell of a grid so that a finger finds each one.
    Button* AddButton(const std::string& name) {
        Button* b = Engine::DefaultControls::CreateButton(name, canvas->GetTransform(), name);
        const int i = buttons++;
        // Four buttons to a row. The sixth has i = 5, so column 1 and row 1, placed at x = 200 +
        // 400 = 600 and y = 100 + 150 = 250. Steps of 400 by 150 around a size of 360 by 120 leave
        // gaps of 40 and 30, so no two buttons overlap.
        Engine::DefaultControls::Place(*b->GetComponent<Engine::RectTransform>(), {0, 0}, {0, 0},
                                       {200.0f + 400.0f * static_cast<float>(i % 4), 100.0f + 150.0f * static_cast<float>(i / 4)},
                                       {360, 120});
        return b;
    }
    MobileUI* MakePanel() {
        auto* o = SceneObject::Create("Mobile Panel", canvas->GetTransform());
        // Inactive until the button fields are filled, since the panel binds its clicks when it
        // starts.
        o->SetActive(false);
        MobileUI* ui = o->AddComponent<MobileUI>();
        // Pairs the address of a panel field with a button name, so the loop body can assign
        // through the pointer. The buttons are children of the canvas, not of the panel, and stay
        // active when the panel is switched off.
        for (auto [field, name] : std::vector<std::pair<Engine::Ref<Button>*, const char*>>{
                 {&ui->NextGearBtn, "Next Gear"}, {&ui->SwitchLightsBtn, "Lights"}, {&ui->SwitchLeftTurnSignalBtn, "Left"},
                 {&ui->ConnectTrailerBtn, "Trailer"}, {&ui->ResetCarBtn, "Reset"}, {&ui->ChangeViewBtn, "View"},
                 {&ui->RestoreCarBtn, "Repair"}, {&ui->RestartSceneBtn, "Restart"}, {&ui->RestartFromCheckpointButton, "Checkpoint"},
                 {&ui->SlowMotionButton, "Slow"}, {&ui->ExitFromCar, "Exit"}})
            *field = AddButton(name);
        o->SetActive(true);
        return ui;
    }
    // The player with its input, on foot or bound to a car of the content.
    Orvik::PlayerController* MakePlayer() {
        auto* o = SceneObject::Create("Player");
        player = o->AddComponent<Orvik::PlayerController>();
        input = o->AddComponent<Orvik::CarControllerInput>();
        // The input has to be in the player's list before a test hands the player a car.
        player->InitializeObjects.emplace_back(input);
        return player;
    }
    // Gives null if the template yields no object. The tests run one frame after spawning before
    // they bind the car to the player.
    Orvik::CarController* SpawnCar() {
        SceneObject* root = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 1, 0});
        return root ? root->GetComponent<Orvik::CarController>() : nullptr;
    }
    // Clicks the centre of the button's rectangle through the event system, so whatever lies at
    // that point gets the tap. This is why the buttons need separate cells.
    static void Tap(const Engine::Ref<Button>& button) {
        Engine::EventSystem::Click(button->GetComponent<Engine::RectTransform>()->WorldRect().Center(), kFinger);
    }

    Engine::Testing::Harness harness;
    Engine::Canvas* canvas = nullptr;
    int buttons = 0;
    Orvik::PlayerController* player = nullptr;
    Orvik::CarControllerInput* input = nullptr;
};

TEST_F(Panel, OnADesktopThePanelIsOffAndBindsNothing) {
    Orvik::GameSettings::IsMobilePlatform = false;
    MobileUI* ui = MakePanel();
    harness.Step();
    EXPECT_FALSE(ui->GetSceneObject()->ActiveSelf());
    // The fields were filled as on a phone, so a count of 0 shows that the panel itself held back
    // from binding.
    EXPECT_EQ(ui->NextGearBtn->onClick.ListenerCount(), 0);
    EXPECT_EQ(ui->SlowMotionButton->onClick.ListenerCount(), 0);
}

// The player and the car arrive after the panel started (as in a race, whose base track loads
// after the racing scene): each tap finds the player's input as it is then.
TEST_F(Panel, EachTapReachesThePlayersCarThroughTheInputBoundAtThatMoment) {
    MobileUI* ui = MakePanel();
    harness.Step();
    EXPECT_FALSE(ui->ExitFromCar->GetSceneObject()->ActiveSelf()) << "nobody walked into a car";
    {
        Engine::Testing::LogCapture log;
        // With no player in the scene a tap ends in a warning and not in a failure. The capture
        // covers this block alone.
        Tap(ui->NextGearBtn);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no player's input drives a vehicle"), 1);
    }
    MakePlayer();
    Orvik::CarController* car = SpawnCar();
    harness.Step();
    player->Initialize(car);
    harness.Step();
    // Both listeners start after the car is bound, so raises during setup are not counted.
    Heard<> cameraChanges(Korvanta::EventManager::OnChangeCamera);
    Heard<> restarts(Korvanta::EventManager::OnRestartRace);

    // From here on no frame is run between taps and checks: a click takes effect before Tap
    // returns.
    Tap(ui->NextGearBtn);
    EXPECT_EQ(car->CurrentGear(), 1);
    Tap(ui->SwitchLightsBtn);
    EXPECT_TRUE(car->GetComponent<Orvik::CarLighting>()->MainLightsIsOn);
    Tap(ui->SwitchLeftTurnSignalBtn);
    EXPECT_EQ(car->GetComponent<Orvik::CarLighting>()->CurrentTurnsState, Orvik::TurnsStates::Left);
    // Read just before the tap. With no physics step in between, the car cannot fall, and the lift
    // of 2 can be checked to a millimetre.
    const float y = car->GetTransform()->Position().y;
    Tap(ui->ResetCarBtn);
    EXPECT_NEAR(car->GetTransform()->Position().y, y + 2.0f, 1e-3f);
    Tap(ui->ConnectTrailerBtn);  // no trailer in reach: nothing to announce
    Tap(ui->ChangeViewBtn);
    Tap(ui->RestartFromCheckpointButton);
    {
        Engine::Testing::LogCapture log;
        // Without a game controller this tap logs a warning and raises no restart, so it adds
        // nothing to the count below.
        Tap(ui->RestartSceneBtn);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "no game controller"), 1);
    }
    // AwakeInit is called by hand, which makes the controller ready for the next tap without
    // running a frame.
    SceneObject::Create("Game")->AddComponent<Orvik::GameController>()->AwakeInit();
    Tap(ui->RestartSceneBtn);  // through the scene flow
    EXPECT_EQ(cameraChanges.count, 1);
    // Of the three restart taps, the checkpoint one and the second scene restart raise the event:
    // 1 + 0 + 1 = 2.
    EXPECT_EQ(restarts.count, 2) << "the checkpoint button and the restart";
}

TEST_F(Panel, RepeatedRepairRequestsRestoreOnceForEachSuccessfulRepairResult) {
    MakePlayer();
    Orvik::CarController* car = SpawnCar();
    harness.Step();
    player->Initialize(car);
    MobileUI* ui = MakePanel();
    harness.Step();
    Heard<Korvanta::RewardedType> asked(Korvanta::EventManager::OnShowRewarded);
    HubTesting::HubRecorder hub;
    Tap(ui->RestoreCarBtn);
    Tap(ui->RestoreCarBtn);
    // Two taps send two requests, but a request repairs nothing by itself. The repair hangs on the
    // result events raised below, so one success gives one repair, however many requests came
    // before it.
    EXPECT_EQ(asked.count, 2);
    Korvanta::EventManager::RewardedResult(Korvanta::RewardedType::Repair, true);
    EXPECT_EQ(hub.Count("VehicleRepaired"), 1);
    // Neither a success of another type nor a failed repair may restore the car, so the count
    // stays at 1.
    Korvanta::EventManager::RewardedResult(Korvanta::RewardedType::ExtraChance, true);
    Korvanta::EventManager::RewardedResult(Korvanta::RewardedType::Repair, false);
    EXPECT_EQ(hub.Count("VehicleRepaired"), 1);
    // Every later success restores too, until the panel goes.
    Korvanta::EventManager::RewardedResult(Korvanta::RewardedType::Repair, true);
    EXPECT_EQ(hub.Count("VehicleRepaired"), 2);
    // Switching the panel off ends its listening, so the success that follows leaves the count at
    // 2.
    ui->GetSceneObject()->SetActive(false);
    Korvanta::EventManager::RewardedResult(Korvanta::RewardedType::Repair, true);
    EXPECT_EQ(hub.Count("VehicleRepaired"), 2);
}

TEST_F(Panel, TheSlowMotionButtonSwitchesTimeBetweenSlowAndRunning) {
    auto* time = SceneObject::Create("Time")->AddComponent<Korvanta::TimeManager>();
    // Started by hand, so the manager is ready before the panel exists.
    time->Init();
    MobileUI* ui = MakePanel();
    harness.Step();
    Tap(ui->SlowMotionButton);
    EXPECT_TRUE(time->IsSlowTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), Korvanta::TimeManager::SlowTimeScale);
    Tap(ui->SlowMotionButton);
    EXPECT_FALSE(time->IsSlowTime());
    // Time scale is global to the engine, so the second tap also leaves time running normally for
    // whatever comes next.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(Panel, TheExitButtonShowsOnlyForAPlayerWhoWalkedIntoTheCar) {
    MakePlayer();
    Orvik::CarController* car = SpawnCar();
    harness.Step();
    // EnterInCar, unlike the Initialize used in the other tests, marks the player as having walked
    // in. It comes before the panel is made, so the exit button is already shown after the panel's
    // first frame.
    player->EnterInCar(car);
    MobileUI* ui = MakePanel();
    harness.Step();
    // Stops the test if the button is hidden, as a tap on it would then say nothing about leaving
    // the car.
    ASSERT_TRUE(ui->ExitFromCar->GetSceneObject()->ActiveSelf());
    Tap(ui->ExitFromCar);
    EXPECT_EQ(player->Vehicle(), nullptr);
}

TEST_F(Panel, TheNextSchemeWrapsRoundAndIsRemembered) {
    // Stored before the panel is made, so that it starts from the last of the three schemes added
    // below.
    Engine::KeyValueStore::Instance().SetInt(MobileUI::MobileControlsIndexKey, 2);
    MobileUI* ui = MakePanel();
    // With an empty list there is no length to wrap by, so the call must leave the stored 2 as it
    // is.
    ui->OnSelectNextControl();  // no schemes: nothing
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(MobileUI::MobileControlsIndexKey), 2);
    std::vector<SceneObject*> schemes;
    for (int i = 0; i < 3; ++i) {
        auto* o = SceneObject::Create("Scheme", canvas->GetTransform());
        // The schemes join after the panel is activated but before its first frame.
        ui->AllControls.emplace_back(o->AddComponent<Orvik::UI::BaseControls>());
        schemes.push_back(o);
    }
    harness.Step();
    EXPECT_EQ(ui->SelectedIndex, 2);
    EXPECT_TRUE(schemes[0]->ActiveSelf() && schemes[1]->ActiveSelf()) << "the stored scheme is not applied at start";
    // 2 + 1 = 3 wraps to 0 in a list of three. The new index is stored at once, and this call is
    // the first to switch the schemes on and off.
    ui->OnSelectNextControl();
    EXPECT_EQ(ui->SelectedIndex, 0);
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(MobileUI::MobileControlsIndexKey), 0);
    EXPECT_EQ((std::vector<bool>{schemes[0]->ActiveSelf(), schemes[1]->ActiveSelf(), schemes[2]->ActiveSelf()}),
              (std::vector<bool>{true, false, false}));
}

}  // namespace
