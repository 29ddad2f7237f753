/*
 * Follows the loading popup from the frame a scene load begins to the event that completes it, in
 * a booted game stepped frame by frame. The main menu's load is completed by its showroom vehicle
 * spawning, a race's load by its additive track scene. The tests raise these events by hand or let
 * the content do it, then read the popup, its bar and the recorded hides. Until completion the bar
 * has to stay below 1, and one load may hide the popup just once. The race tests start with
 * BootToMainMenu, which clears the recorder so that the boot's own hide is not counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Scenes/GarageScene.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/UI/LoadingProgressBar.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/Popup.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/UI/LoadingPopupController.h"
#include "korvanta/UI/LoadingUIController.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Engine::Testing::UIDriver;
using Korvanta::EventManager;
using Korvanta::GlobalSceneManager;

// The game booted from "First" with the content's global UI; the loading popup and its bar are
// read back as a player would see them.
class LoadingPopup : public StartupTests::StartupFixture {
protected:
    // The scene registry outlives a test, so the empty garage that one test registers would
    // otherwise be loaded by those after it.
    void TearDown() override { Engine::Addressables::RegisterScene(Content::GarageSceneKey, Content::BuildGarageScene); }

    int Hides() const { return hub.Count("LoadingPopupHide"); }

    static bool Shown() { return UIDriver::IsPopupShown(Korvanta::LoadingUIController::LoadingPopupName); }
    // Looked up afresh on each call, and null while there is no popup. Inactive children are
    // searched too, so the bar can still be read after the popup has hidden.
    static Content::LoadingProgressBar* Bar() {
        Engine::Popup* popup = Engine::Popup::Get(Korvanta::LoadingUIController::LoadingPopupName);
        return popup ? popup->GetComponentInChildren<Content::LoadingProgressBar>(true) : nullptr;
    }
    static Korvanta::LoadingPopupController* Controller() {
        return Korvanta::ReferenceManager::Instance()->LoadingUIController()->CurrentLoadingPopup();
    }

    // Steps frames while `going` holds, checking that the bar stays short of full and never goes
    // back; false when it still holds after `maxFrames`.
    bool BarRisesBelowFullWhile(const std::function<bool()>& going, int maxFrames) {
        float last = Bar() ? Bar()->Value() : 0.0f;
        for (int i = 0; i < maxFrames; ++i) {
            if (!going()) return true;
            harness.Step();
            // The step itself may complete the load and fill the bar, so the condition is asked
            // again before the bar is required to be below full.
            if (!going()) return true;
            EXPECT_LT(Bar()->Value(), 1.0f) << "frame " << i;
            EXPECT_GE(Bar()->Value(), last) << "frame " << i;
            last = Bar()->Value();
        }
        return false;
    }

    void BootToMainMenu() {
        Boot();
        // The flow manager does not exist until the boot has made it, hence the null test. The
        // menu scene becomes active before the popup goes, so the two are waited for in turn.
        ASSERT_TRUE(StepUntil([] { return FlowManager() && FlowManager()->GetActiveScene() == GlobalSceneManager::ActiveScene::MainMenu; }, 30));
        ASSERT_TRUE(StepUntil([] { return !Shown(); }, 30));
        hub.Clear();
    }

    HubTesting::HubRecorder hub;
};

TEST_F(LoadingPopup, OverTheMainMenuItsDotsRunUntilTheShowroomCarSpawnsAndItHidesOnce) {
    // A garage whose car never comes by itself: the test brings it.
    Engine::Addressables::RegisterScene(Content::GarageSceneKey, [](Engine::Scene) { Engine::SceneObject::Create("EmptyGarage"); });
    Boot();
    harness.Step();
    ASSERT_TRUE(Shown()) << "the start scene's load is shown from its first frame";
    EXPECT_EQ(Controller()->LoadingSceneName(), GlobalSceneManager::MainScene);
    const Engine::Text* dots = Controller()->tripleDotText.Get();
    ASSERT_NE(dots, nullptr);

    std::vector<std::string> seen;
    double fullAt = -1;
    const double start = Engine::Time::GameTimeAsDouble();
    // The text changes every half second: empty, one dot from 0.5 s, two from 1.0, three from 1.5,
    // empty again from 2.0. Stopping at 2.49 s keeps the next dot, due at 2.5, out of the list.
    while (Engine::Time::GameTimeAsDouble() - start < 2.49) {
        harness.Step();
        if (seen.empty() || seen.back() != dots->GetText()) seen.push_back(dots->GetText());
        if (fullAt < 0 && dots->GetText() == "...") fullAt = Engine::Time::GameTimeAsDouble() - start;
        EXPECT_LT(Bar()->Value(), 1.0f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", ""})) << "round and round, one dot more each half second";
    EXPECT_GT(fullAt, 1.5);
    EXPECT_LE(fullAt, 2.0);
    // The finished scene load fills the bar to 0.9; the rest is held back until the vehicle
    // spawns.
    EXPECT_NEAR(Bar()->Value(), 0.9f, 1e-6) << "the scene load itself is done";
    EXPECT_TRUE(Shown());

    // The event alone completes the load, so no vehicle has to be passed.
    EventManager::VehicleSpawned(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Hides(), 1);
    EXPECT_EQ(Bar()->Value(), 1.0f);
    EventManager::VehicleSpawned(nullptr);
    EventManager::AdditiveTrackSceneLoaded(nullptr);
    EXPECT_EQ(Hides(), 1) << "a hidden popup hears neither event";
}

TEST_F(LoadingPopup, TheBarStaysBelowFullUntilTheMainMenusShowroomIsThere) {
    Boot();
    harness.Step();
    ASSERT_TRUE(Shown());
    // The popup's own visibility ends the loop, so every frame on which it is still up is checked.
    ASSERT_TRUE(BarRisesBelowFullWhile(Shown, 60));
    EXPECT_EQ(Bar()->Value(), 1.0f);
    EXPECT_EQ(Hides(), 1);
    EXPECT_TRUE(GlobalSceneManager::IsSceneOpen("Garage"));
}

TEST_F(LoadingPopup, ARaceLoadIsCompletedByItsAdditiveTrackAndNotByItsCar) {
    BootToMainMenu();
    FlowManager()->LoadRacingScene();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Controller()->LoadingSceneName(), GlobalSceneManager::RacingScene);
    ASSERT_TRUE(StepUntil([] { return FlowManager()->GetActiveScene() == GlobalSceneManager::ActiveScene::Racing; }, 30));
    // Runs to the next frame count divisible by ten, at most nine steps, which stays within the
    // limit of 20. It checks the bar for a few frames of the racing scene before the events are
    // raised.
    ASSERT_TRUE(BarRisesBelowFullWhile([] { return Engine::Time::FrameCount() % 10 != 0; }, 20));

    EventManager::BaseTrackSceneLoaded(nullptr);
    EventManager::VehicleSpawned(nullptr);
    harness.Step();
    EXPECT_TRUE(Shown()) << "the race's car arriving first leaves the popup up";
    EXPECT_LT(Bar()->Value(), 1.0f);
    EXPECT_EQ(Hides(), 0);

    EventManager::AdditiveTrackSceneLoaded(nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Hides(), 1);
    EXPECT_EQ(Bar()->Value(), 1.0f);
}

TEST_F(LoadingPopup, AGarageCarThatArrivesAfterARaceLoadBeganLeavesTheRacesPopupUp) {
    BootToMainMenu();
    // The player picked a car and pressed play at once: the race's load starts while the
    // showroom's instance is still on its way, and it lands before the racing scene takes over.
    FlowManager()->LoadRacingScene();
    // The menu is still the active scene, so the popup has to go by the scene being loaded, or the
    // garage's vehicle would complete the race's load.
    ASSERT_EQ(FlowManager()->GetActiveScene(), GlobalSceneManager::ActiveScene::MainMenu);
    EventManager::VehicleSpawned(nullptr);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Hides(), 0);
    ASSERT_TRUE(StepUntil([] { return GlobalSceneManager::IsSceneOpen("Racing"); }, 30));
    EXPECT_TRUE(Shown());
    EventManager::AdditiveTrackSceneLoaded(nullptr);
    EXPECT_EQ(Hides(), 1);
}

TEST_F(LoadingPopup, APopupInitialisedAgainBeforeItCompletedCompletesOnce) {
    BootToMainMenu();
    FlowManager()->LoadRacingScene();
    // The second call initialises the popup again while it is still open. If its handlers were
    // then subscribed twice, the single event below would hide it twice.
    FlowManager()->LoadRacingScene();
    harness.Step();
    EventManager::AdditiveTrackSceneLoaded(nullptr);
    EXPECT_EQ(Hides(), 1);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingPopup, AStartSceneWithoutAMenuOrRaceRootLoadsWithoutThePopup) {
    auto* settings = Engine::Resources::Load<Korvanta::GeneralProjectSettingsSO>("GeneralProjectSettingsSO");
    ASSERT_NE(settings, nullptr);
    // Set before the boot, which picks its first scene by this id.
    settings->SetStartSceneIdForPlayHelper(Content::TestTrack::BuildIndex);
    Boot();
    // Checked on every frame, so a popup that flashed up briefly would be noticed too.
    for (int i = 0; i < 30; ++i) {
        harness.Step();
        EXPECT_FALSE(Shown()) << "frame " << i;
    }
    EXPECT_TRUE(GlobalSceneManager::IsSceneOpen("TestTrack"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
