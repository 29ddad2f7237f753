/*
 * Drives a pause view through its own methods and checks what it does to the time scale, the
 * screen graph, the events on the hub and the design-event record. SetUp builds the view and its
 * skip button on the fixture's canvas, and each test then calls Show before it tries a button or
 * Hide. Showing the view already raises and records things, so tests that compare a click's exact
 * output empty the recorder first. Video results are raised by hand, because this fixture does not
 * ask for the ad services.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/UI/PauseViewController.h"
#include "tests/korvanta/UI/RaceViewsFixture.h"

namespace {

using Korvanta::EventManager;
using Korvanta::RewardedType;
using Strings = std::vector<std::string>;

// The text the recorder writes for this request. The number is taken from the enumerator, so
// renumbering the enum does not break the comparisons.
const std::string PauseAd = "ShowInterstitial(" + std::to_string(static_cast<int>(Korvanta::InterstitialType::Pause)) + ")";
const std::string SkipVideo = "ShowRewarded(" + std::to_string(static_cast<int>(RewardedType::SkipLevel)) + ")";

// The pause view on its own with its skip button; no vehicle and no base track are there, as in a
// pause right after the intro is skipped, so every test also shows that the mute leaves them alone.
class PauseView : public RaceViewTests::RaceViewsTest {
protected:
    // The base SetUp comes first, because it makes the canvas and the graph used here. The empty
    // "MainMenu" scene gives the home button something to load.
    void SetUp() override {
        RaceViewsTest::SetUp();
        Engine::SceneManager::Register("MainMenu", [](Engine::Scene) {});
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect("Pause", canvas->GetTransform());
        pause = rect->GetSceneObject()->AddComponent<Korvanta::PauseViewController>();
        skip = Engine::DefaultControls::CreateButton("SkipButton", rect->GetTransform(), "SKIP");
        auto* skipButton = skip->GetSceneObject()->AddComponent<Korvanta::RewardedButton>();
        skipButton->button = skip;
        pause->skipLevelButton = skipButton;
        // Init comes last, once the skip button is complete and attached to the view.
        pause->Init();
    }
    bool SkipShown() const { return skip->GetSceneObject()->ActiveSelf(); }
    // Showing the view also records "ads:" events for the skip offer. Dropping them lets a test
    // compare the level events as an exact list.
    Strings LevelEvents() const {
        Strings out;
        for (const std::string& id : DesignEvents())
            if (!id.starts_with("ads:")) out.push_back(id);
        return out;
    }

    Korvanta::PauseViewController* pause = nullptr;
    Engine::Button* skip = nullptr;
};

// Slow motion is switched on first, so a Hide that merely put back the earlier time scale would
// fail the check for 1.0.
TEST_F(PauseView, ShowingStopsTimeOffersTheSkipAndAsksForThePauseInterstitialHidingGivesNormalTimeBack) {
    Engine::Testing::LogCapture log;
    Korvanta::TimeManager::Instance()->SlowTime();  // the slow-motion button was on
    pause->Show();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(SkipShown());
    EXPECT_FALSE(pause->IsFreeRoam());
    EXPECT_EQ(pause->RaceIndex(), RaceIndex());
    EXPECT_EQ(DesignEvents(), (Strings{"ads:level:rewarded:skip_level:seen", "ads:all:rewarded:skip_level:seen"}));
    EXPECT_EQ(hub.Raises(), Strings{PauseAd});
    Seconds(1.0);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "nothing lets time run while the view shows";

    pause->Hide();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Korvanta::TimeManager::Instance()->IsSlowTime());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "no vehicle and no base track to silence is no fault";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(PauseView, InFreeRoamThereIsNoSkipAndHomeReportsThePlayTimeAndClearsItsStart) {
    SetRace("FreeRoam_1");
    Korvanta::GlobalVariablesHolderSO* globals = Korvanta::GlobalVariablesHolderSO::Instance();
    // The start time is set to the present, so that the 0 expected after the home click is a
    // change made by the click.
    globals->SetFreeRoamStartTime(Engine::Time::RealtimeSinceStartup());
    pause->Show();
    EXPECT_TRUE(pause->IsFreeRoam());
    EXPECT_FALSE(SkipShown());
    EXPECT_TRUE(DesignEvents().empty()) << "no skip offer is reported";
    // Showing a paused race asks for the same interstitial, so the record is emptied to make the
    // one request compared below the home click's own.
    hub.Clear();
    pause->OnHomeButtonClick();
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Empty");
    EXPECT_EQ(hub.Raises(), Strings{PauseAd});
    EXPECT_EQ(LevelEvents(), Strings{"levels:free_roam:home"});
    EXPECT_EQ(globals->FreeRoamStartTime(), 0.0f);
    // The load is only queued, since no frame is stepped after the click.
    EXPECT_GT(Engine::SceneManager::PendingOperationCount(), 0) << "the main menu loads";
}

TEST_F(PauseView, RetryEmptiesTheScreenBeforeTheRestartAndReportsAReplay) {
    pause->Show();
    hub.Clear();
    ClearRecord();
    std::string nodeAtRestart;
    // Reads the graph's node at the very moment the restart is raised. Checking after the click
    // could not tell whether the screen was emptied before or after. The delegate holds references
    // to locals, so it has to be removed before the test ends.
    Engine::Delegate<void()> note([&] { nodeAtRestart = graph->CurrentActiveNodeName(); });
    EventManager::OnRestartRace += note;
    pause->OnRetryButtonClick();
    EventManager::OnRestartRace -= note;
    EXPECT_EQ(nodeAtRestart, "Empty");
    // The whole list is compared in order: the restart first, then the interstitial.
    EXPECT_EQ(hub.Raises(), (Strings{"RestartRace", PauseAd}));
    const std::string level = std::to_string(RaceIndex());
    EXPECT_EQ(LevelEvents(), (Strings{"levels:" + level + ":replay_pause", "car_select:hatch:" + level + ":race_state:replay"}));
}

TEST_F(PauseView, TheSkipTakesEffectOnlyForAWatchedSkipVideoAndOnlyWhileTheViewShows) {
    pause->Show();
    hub.Clear();
    pause->OnSkipButtonClick();
    // Both presses send a request, hence the count of 2, yet the one good result below must skip
    // the race only once.
    pause->OnSkipButtonClick();  // asked twice, answered once
    EXPECT_EQ(hub.Count(SkipVideo), 2);
    // Neither result may act: the first has the right type but was not completed, the second was
    // completed but has another type. Only SkipLevel with true passes.
    EventManager::RewardedResult(RewardedType::SkipLevel, false);   // closed early
    EventManager::RewardedResult(RewardedType::RespawnRefill, true);  // someone else's reward
    EXPECT_EQ(hub.Count("SkipRace"), 0);
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Race") << "the view stays";
    EventManager::RewardedResult(RewardedType::SkipLevel, true);
    EXPECT_EQ(hub.Count("SkipRace"), 1);
    EXPECT_EQ(hub.Count(PauseAd), 0) << "a skip asks for no interstitial";
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Empty");
    EXPECT_EQ(LevelEvents(), Strings{"levels:" + std::to_string(RaceIndex()) + ":skip_level"});

    // The button is pressed again so that a request is open when the view hides. The count staying
    // at 1 then comes from hiding, not from a missing request.
    pause->OnSkipButtonClick();
    pause->Hide();
    EventManager::RewardedResult(RewardedType::SkipLevel, true);
    EXPECT_EQ(hub.Count("SkipRace"), 1) << "a hidden view no longer listens for the result";
}

}  // namespace
