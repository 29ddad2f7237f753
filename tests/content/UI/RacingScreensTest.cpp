// The racing scene's screens on the game's own content, worked through their buttons as a finger
// would: the intro's skip alone under the intro, the HUD's pause and its resume, the repair
// warning's countdown to a lost race, the HUD's return after an extra chance, and the result views'
// exits into the next or the same race.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/UI/RacingScreens.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/UIDriver.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/UI/Buttons/SlowMotionButton.h"
#include "orvik/Balance/GameSettings.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Testing::UIDriver;
using Korvanta::EventManager;
using RaceTesting::GameRace;
using Screens = Content::RacingScreens;
using Strings = std::vector<std::string>;

// Compares whole strings, so an event has to be given in full, not by its beginning.
bool Has(const Strings& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

// Counts the track's audio sources that are playing now, passing over empty entries. It needs a
// loaded track, as the manager's instance is used unchecked.
int PlayingAmbience() {
    int n = 0;
    for (const auto& s : Korvanta::BaseTrackReferenceManager::Instance()->AudioSources())
        if (s && s->IsPlaying()) ++n;
    return n;
}

// Each test runs a real race, acts through buttons or by raising the game's events directly, steps
// the harness, and then reads the flow's current node and the shown views. The fixture shares its
// name with the content class, which is why that one goes by the alias Screens.
class RacingScreens : public ::testing::Test {
protected:
    // Only the phone test sets this global flag, but clearing it here covers the case where that
    // test stops halfway.
    void TearDown() override { Orvik::GameSettings::IsMobilePlatform = false; }
    // A race started from the main menu, its intro skipped with its button.
    void StartRacing(const std::string& raceId) {
        ASSERT_TRUE(game.Start(raceId));
        // The button has to be active before it is pressed, or Press would report a failure.
        ASSERT_TRUE(game.StepUntil([] { return UIDriver::IsActive("RacingCanvas/Cinematic/SkipButton"); }, 600));
        Press("RacingCanvas/Cinematic/SkipButton");
        // Gives the intro time to hand over to the HUD before a test touches it.
        harness.StepSeconds(0.2);
    }
    // Records a failure with the path and the reason but lets the test go on; nothing is returned
    // to the caller.
    static void Press(const std::string& path) {
        const UIDriver::Result r = UIDriver::Press(path);
        EXPECT_TRUE(r) << path << ": " << r.reason;
    }

    Engine::Testing::Harness harness;
    // Declared after the harness because it is built on it: members are constructed in this order
    // and destroyed in reverse.
    GameRace game{harness, TestSupport::TestDataDirectory("RacingScreens")};
};

TEST_F(RacingScreens, ThePauseButtonCoversTheHudStopsTimeAndSilencesTheRaceUntilResume) {
    StartRacing("Beginner_1");
    Engine::AudioSource* engine = GameRace::GiveCarASound();
    // Without this, the later count of zero could mean that nothing had ever played.
    ASSERT_GT(PlayingAmbience(), 0);
    Press("RacingCanvas/InRace/PauseButton");
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::PauseNode);
    EXPECT_TRUE(UIDriver::IsViewShown("Pause"));
    // The current node and the shown views are separate facts: the node has moved to the pause
    // while the HUD's view is still up.
    EXPECT_TRUE(UIDriver::IsViewShown("InRace")) << "the HUD stays under the pause";
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    harness.Step();  // the volume's tween of no length lands in the next frame
    EXPECT_EQ(engine->volume, 0.0f);
    EXPECT_EQ(PlayingAmbience(), 0);
    EXPECT_TRUE(UIDriver::IsActive("RacingCanvas/Pause/Panel/SkipButton"));
    // The HUD is still shown, so visibility alone would not prove that it is out of reach;
    // CanTouch asks whether a touch would get through.
    const UIDriver::Result covered = UIDriver::CanTouch("RacingCanvas/InRace/NitroButton", "button");
    EXPECT_FALSE(covered) << "the pause's backdrop takes the touches meant for the HUD";

    // Frames go on while the time scale is 0, and the resume button must still answer after half a
    // second of them.
    harness.StepSeconds(0.5);
    Press("RacingCanvas/Pause/Panel/ResumeButton");
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::ResumedNode);
    EXPECT_FALSE(UIDriver::IsViewShown("Pause"));
    EXPECT_TRUE(UIDriver::IsViewShown("InRace"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    harness.Step();
    EXPECT_EQ(engine->volume, 1.0f);
    EXPECT_GT(PlayingAmbience(), 0);

    // The resumed HUD is a node of its own, so its way back into the pause needs a check of its
    // own.
    Press("RacingCanvas/InRace/PauseButton");  // and again from the resumed HUD
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::PauseNode);
    Press("RacingCanvas/Pause/Panel/ResumeButton");
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "ads:level:rewarded:skip_level:seen"));
}

TEST_F(RacingScreens, DuringTheIntroOnlyItsSkipCanBeTouchedAndThePauseComesWithTheRace) {
    // StartRacing is not used here, because it would skip the intro before it could be examined.
    ASSERT_TRUE(game.Start("Beginner_1"));
    ASSERT_TRUE(game.StepUntil([] { return UIDriver::IsActive("RacingCanvas/Cinematic/SkipButton"); }, 600));
    EXPECT_TRUE(UIDriver::CanTouch("RacingCanvas/Cinematic/SkipButton", "button"));
    EXPECT_FALSE(UIDriver::CanTouch("RacingCanvas/InRace/PauseButton", "button")) << "the intro switches the HUD off";
    Press("RacingCanvas/Cinematic/SkipButton");
    harness.StepSeconds(0.2);
    EXPECT_FALSE(UIDriver::CanTouch("RacingCanvas/Cinematic/SkipButton", "button"));
    // The result is kept so that a failure can print why the button was out of reach.
    const UIDriver::Result pause = UIDriver::CanTouch("RacingCanvas/InRace/PauseButton", "button");
    EXPECT_TRUE(pause) << pause.reason;
}

TEST_F(RacingScreens, OnAPhoneTheHudsSlowMotionButtonIsTheTouchPanelsAndTheStripKeepsNoSecondOne) {
    // Set before the race is started, so that the scene loads with the phone's setting already in
    // place.
    Orvik::GameSettings::IsMobilePlatform = true;
    StartRacing("Beginner_1");
    ASSERT_TRUE(UIDriver::IsActive("RacingCanvas/InRace/Mobile Panel"));
    EXPECT_FALSE(UIDriver::IsActive("RacingCanvas/InRace/Mobile Panel/Buttons Strip/Slow"));
    EXPECT_FALSE(UIDriver::IsActive("RacingCanvas/InRace/Mobile Panel/Buttons Strip/Repair"));
    Korvanta::TimeManager* time = Korvanta::TimeManager::Instance();
    // The panel switches the time before the button's own click reads it, so the icon always shows
    // the state just switched to: spinning after the first press, turned back after the second.
    Engine::SceneObject* object = UIDriver::Find("RacingCanvas/InRace/SlowMotionButton");
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<Korvanta::SlowMotionButton>();
    ASSERT_NE(button, nullptr);
    Press("RacingCanvas/InRace/SlowMotionButton");
    // One press has to reach both parties: the time manager must have switched, and the button
    // must have started the tween that matches.
    EXPECT_TRUE(time->IsSlowTime());
    EXPECT_TRUE(button->SlowTimeTween()) << "the panel's slow motion ran after the button's click";
    EXPECT_FALSE(button->NormalTimeTween());
    Press("RacingCanvas/InRace/SlowMotionButton");
    EXPECT_FALSE(time->IsSlowTime());
    EXPECT_TRUE(button->NormalTimeTween());
}

TEST_F(RacingScreens, AWreckedCarUnrepairedLosesByTheWarningsCountdownAndRetryRacesAgain) {
    StartRacing("Beginner_1");
    harness.StepSeconds(2.5);
    // The event is raised directly, so the test does not depend on driving the car into something.
    EventManager::VehicleDamaged();
    EXPECT_TRUE(UIDriver::IsCanvasEnabled("RacingCanvas/InRace/WarningPanel/Panel"));
    Strings shown;
    // Bounded at 660 frames, eleven seconds at 60 frames a second: enough for a ten-second
    // countdown, yet a race that is never lost cannot hang the test.
    for (int i = 0; i < 11 * 60 && UIDriver::CurrentNode() != Screens::RaceLoseNode; ++i) {
        harness.Step();
        if (!UIDriver::IsCanvasEnabled("RacingCanvas/InRace/WarningPanel/Panel")) continue;  // what the player sees
        const std::string text = UIDriver::Text("RacingCanvas/InRace/WarningPanel/Panel/Timer").value_or("");
        // Adds a text only when it differs from the last one kept, so frames showing 10, 10, 9
        // give {"10", "9"}. Missing or blank text is left out.
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    // The whole list is compared, so a skipped number, a wrong order or a visible "0" would fail.
    EXPECT_EQ(shown, (Strings{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::RaceLoseNode);
    EXPECT_FALSE(UIDriver::IsViewShown("InRace"));
    const Strings events = GameRace::DesignEvents();
    EXPECT_TRUE(Has(events, "levels:0:fail_repair"));
    EXPECT_TRUE(Has(events, "ads:level:rewarded:repair_level:seen"));
    EXPECT_TRUE(Has(events, "ads:level:rewarded:extra_chance:seen"));

    // The counter has already taken in this race's own load, so the wait is for a rise above the
    // value read before the press: from 1, it ends at 2.
    const int loads = game.racingLoads;
    Press("RacingCanvas/RaceLose/Panel/RetryButton");
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::EmptyNode);
    ASSERT_TRUE(game.StepUntil([&] { return game.racingLoads > loads; }, 600));
    EXPECT_EQ(GameRace::ActiveRaceId(), "Beginner_1");
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "levels:0:replay_fail"));
}

TEST_F(RacingScreens, TheHudGivesWayToTheLoseViewAndComesBackListeningAfterTheExtraChance) {
    StartRacing("Beginner_1");
    EventManager::RaceFinish(false, Korvanta::RaceFinishType::Fail);
    // Comparing the full list also proves that the HUD is gone, not merely that the lose view is
    // up.
    EXPECT_EQ(UIDriver::ShownViews(), Strings{"RaceLose"});
    harness.StepSeconds(3.0);
    EXPECT_TRUE(UIDriver::IsActive("RacingCanvas/RaceLose/Panel/ExtraChanceButton"));
    EventManager::Respawn(true);  // what a watched extra-chance video raises
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::InRaceNode);
    EXPECT_EQ(UIDriver::ShownViews(), Strings{"InRace"});
    harness.StepSeconds(2.5);
    // A second look at the warning, since a HUD that is shown again could still have lost its
    // subscription to the race's events.
    EventManager::VehicleDamaged();
    EXPECT_TRUE(UIDriver::IsCanvasEnabled("RacingCanvas/InRace/WarningPanel/Panel")) << "the HUD listens to the race again";
}

TEST_F(RacingScreens, AWonRacesNextButtonLoadsTheFollowingRace) {
    StartRacing("Beginner_1");
    EventManager::RaceObjectiveCompleted();
    EventManager::RaceFinish(true, Korvanta::RaceFinishType::Win);
    // The win goes through a node of its own first; the result view is checked only after the 3.1
    // seconds stepped below.
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::PreWinNode);
    EXPECT_TRUE(UIDriver::IsViewShown("PreWin"));
    harness.StepSeconds(3.1);
    EXPECT_EQ(UIDriver::CurrentNode(), Screens::RaceWinNode);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the win view ends the finish's slow motion";
    EXPECT_TRUE(UIDriver::IsActive("RacingCanvas/RaceWin/Panel/Stars"));
    // Read before the press, so that only the load caused by the button ends the wait.
    const int loads = game.racingLoads;
    Press("RacingCanvas/RaceWin/Panel/NextButton");
    ASSERT_TRUE(game.StepUntil([&] { return game.racingLoads > loads; }, 600));
    // Next moves on from Beginner_1 to Beginner_2, where the lose view's retry loads the same race
    // again.
    EXPECT_EQ(GameRace::ActiveRaceId(), "Beginner_2");
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "levels:0:next_level"));
}

}  // namespace
