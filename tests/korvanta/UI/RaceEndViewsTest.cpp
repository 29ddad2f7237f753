/*
 * Checks the views shown when a race ends: what showing and hiding them switches on and off, and
 * what each exit button raises, records and loads. Make builds a view under the fixture's canvas
 * and runs its Init, and the tests then call the click handlers directly. Effects are read from
 * the hub recorder, the design-event record, the screen graph and the count of pending scene
 * loads. All of these keep what earlier steps left, so they are cleared, reset or measured from a
 * baseline before a click is judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIParticleSystem.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/UI/LastRaceWinViewController.h"
#include "korvanta/UI/PreWinViewController.h"
#include "korvanta/UI/RaceLoseViewController.h"
#include "korvanta/UI/RaceWinViewController.h"
#include "tests/korvanta/UI/RaceViewsFixture.h"

namespace {

using Korvanta::EventManager;
using Korvanta::RewardedType;
using Strings = std::vector<std::string>;

// Built from the enumerator's number, to match the text the recorder writes for the request.
const std::string LevelEnd = "ShowInterstitial(" + std::to_string(static_cast<int>(Korvanta::InterstitialType::LevelEnd)) + ")";

// The race's result views, each on an object of its own with one animated object; the main menu is
// a scene that loads nothing, so an exit's load can be seen without leaving the test.
class RaceEndViews : public RaceViewTests::RaceViewsTest {
protected:
    // The base SetUp provides the canvas that Make hangs the views on, so it has to run first.
    void SetUp() override {
        RaceViewsTest::SetUp();
        Engine::SceneManager::Register("MainMenu", [](Engine::Scene) {});
        win = Make<Korvanta::RaceWinViewController>("RaceWin");
        lastWin = Make<Korvanta::LastRaceWinViewController>("LastRaceWin");
        lose = Make<Korvanta::RaceLoseViewController>("RaceLose");
    }
    // The requires test lets one template serve views with and without an animatedObjects member.
    // Only views that have it get a "Stars" child, so Animated may be asked about those alone.
    template <class View>
    View* Make(const char* name) {
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect(name, canvas->GetTransform());
        auto* view = rect->GetSceneObject()->AddComponent<View>();
        if constexpr (requires { view->animatedObjects; }) {
            Engine::SceneObject* animated = Engine::DefaultControls::CreateRect("Stars", rect->GetTransform())->GetSceneObject();
            // Starts inactive, so finding it active later proves that Show switched it on.
            animated->SetActive(false);
            view->animatedObjects = {animated};
        }
        // Init runs only after the animated objects are in place.
        view->Init();
        return view;
    }
    // Finds the child by the name Make gave it, so the two names must stay the same.
    static bool Animated(const Korvanta::ViewController* view) {
        return view->GetSceneObject()->GetTransform()->Find("Stars")->GetSceneObject()->ActiveSelf();
    }
    // The level events of the design-event record, without the ad reports.
    static Strings LevelEvents() {
        Strings out;
        for (const std::string& id : DesignEvents())
            if (!id.starts_with("ads:")) out.push_back(id);
        return out;
    }
    // What the views raised of the race's requests.
    Strings Requests() const {
        Strings out;
        for (const std::string& r : hub.Raises())
            if (r != "RewardedResult") out.push_back(r);
        return out;
    }

    Korvanta::RaceWinViewController* win = nullptr;
    Korvanta::LastRaceWinViewController* lastWin = nullptr;
    Korvanta::RaceLoseViewController* lose = nullptr;
};

TEST_F(RaceEndViews, EveryExitEmptiesTheScreenThenRaisesItsRequestReportsAndAsksForItsInterstitial) {
    const std::string level = std::to_string(RaceIndex());
    // One exit: the handler to call, the exact requests and level events expected in order, and
    // whether it queues the main menu's load. An empty list means that nothing may be raised or
    // recorded, not that the check is left out.
    struct Case {
        const char* name;
        std::function<void()> click;
        Strings requests;
        Strings events;
        bool loadsMainMenu;
    };
    // The handlers capture by reference and run within this test, while the views and the level
    // text still exist.
    const Case cases[] = {
        {"win home", [&] { win->OnHomeButtonClick(); }, {LevelEnd}, {"levels:" + level + ":home"}, true},
        {"win replay", [&] { win->OnReplayButtonClick(); }, {"RestartRace", LevelEnd}, {}, false},
        {"win next", [&] { win->OnNextLevelButtonClick(); }, {"NextRace", LevelEnd}, {"levels:" + level + ":next_level"}, false},
        {"last win start over", [&] { lastWin->OnStartOverButtonClick(); }, {"StartOver"}, {}, false},
        {"last win next", [&] { lastWin->OnNextLevelButtonClick(); }, {"NextRace", LevelEnd}, {"levels:" + level + ":next_level"}, false},
        {"lose home", [&] { lose->OnHomeButtonClick(); }, {LevelEnd}, {"levels:" + level + ":home"}, true},
        {"lose retry", [&] { lose->OnRetryButtonClick(); }, {"RestartRace", LevelEnd},
         {"levels:" + level + ":replay_fail", "car_select:hatch:" + level + ":race_state:replay"}, false},
    };
    for (const Case& c : cases) {
        // All three views are shown for each case, whichever one is clicked.
        win->Show();
        lastWin->Show();
        lose->Show();
        // The case before left the graph on "Empty". Without the way back to "Race", the check
        // that the click empties the screen would pass by itself.
        graph->HandleGameEvent("OnRace");
        ASSERT_EQ(graph->CurrentActiveNodeName(), "Race");
        // Cleared after the views are shown, because showing them records offers of its own.
        hub.Clear();
        ClearRecord();
        std::string nodeAtRequest;
        // Notes the node at the moment a restart, next-race or start-over request is raised. The
        // home exits raise none of these, so the string stays empty for them and the order check
        // is skipped.
        Engine::Delegate<void()> note([&] { nodeAtRequest = graph->CurrentActiveNodeName(); });
        EventManager::OnRestartRace += note;
        EventManager::OnNextRace += note;
        EventManager::OnStartOver += note;
        // Loads pile up, since no frame is stepped. After "win home" one is still pending, so a
        // comparison with 0 would wrongly report a load for "win replay".
        const int loads = Engine::SceneManager::PendingOperationCount();
        c.click();
        // The delegate refers to a string local to this pass of the loop, so it must be gone from
        // all three events before the pass ends.
        EventManager::OnRestartRace -= note;
        EventManager::OnNextRace -= note;
        EventManager::OnStartOver -= note;
        EXPECT_EQ(graph->CurrentActiveNodeName(), "Empty") << c.name;
        if (!nodeAtRequest.empty()) {
            EXPECT_EQ(nodeAtRequest, "Empty") << c.name << ": the screen is emptied first";
        }
        EXPECT_EQ(Requests(), c.requests) << c.name;
        EXPECT_EQ(LevelEvents(), c.events) << c.name;
        // No frame is stepped: the main menu's load would end the test's scene.
        EXPECT_EQ(Engine::SceneManager::PendingOperationCount() > loads, c.loadsMainMenu) << c.name;
    }
}

TEST_F(RaceEndViews, TheWinViewEndsTheFinishsSlowMotionAndAnnouncesAModeTheWinUnlocked) {
    // No category has the index -1, so this value means that no announcement came.
    int announced = -1;
    Engine::Delegate<void(int)> popup([&](int index) { announced = index; });
    EventManager::OnShowRaceModeUnlockPopup += popup;
    // Slowed before the view is shown, so the normal time scale checked next is the view's doing.
    Korvanta::TimeManager::Instance()->SlowTimeForRaceEnd();
    win->Show();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Korvanta::TimeManager::Instance()->IsSlowTime());
    EXPECT_TRUE(Animated(win));
    EXPECT_EQ(DesignEvents(), (Strings{"ads:level:rewarded:skip_level:seen", "ads:all:rewarded:skip_level:seen"}));
    EXPECT_EQ(announced, -1) << "nothing new is unlocked yet";
    win->Hide();
    EXPECT_FALSE(Animated(win));

    // Beginner's last race was just won and Professional never played: its popup opens over the view.
    Korvanta::AllRacesHolderSO* races = Korvanta::AllRacesHolderSO::Instance();
    Korvanta::RaceCategoryListHolderSO* beginner = races->Items()[0].Get();
    // The loop after this advances the last played index up to the final race: with 10 races it
    // stops at 9. The size is cast to int before 1 is taken off, so an empty list gives -1 instead
    // of wrapping round to a huge number.
    beginner->UnlockAllRaces();
    while (beginner->LastPlayedIndex() < static_cast<int>(beginner->Races().size()) - 1) beginner->SetLastPlayedIndex();
    win->Show();
    // Items()[0] was completed, so the index announced is that of the category after it.
    EXPECT_EQ(announced, 1);
    EventManager::OnShowRaceModeUnlockPopup -= popup;
}

TEST_F(RaceEndViews, TheLoseViewsSkipTakesEffectOnlyForAWatchedSkipVideoAndOnlyWhileItShows) {
    lose->Show();
    EXPECT_TRUE(Animated(lose));
    // The events recorded on showing are for the extra chance, although the button tried below
    // asks for the skip video.
    EXPECT_EQ(DesignEvents(), (Strings{"ads:level:rewarded:extra_chance:seen", "ads:all:rewarded:extra_chance:seen"}));
    hub.Clear();
    lose->OnSkipButtonClick();
    lose->OnSkipButtonClick();  // asked twice, answered once
    EXPECT_EQ(hub.Count("ShowRewarded(" + std::to_string(static_cast<int>(RewardedType::SkipLevel)) + ")"), 2);
    // Each result misses one condition, the first completion and the second the type, so the race
    // must not be skipped yet.
    EventManager::RewardedResult(RewardedType::SkipLevel, false);      // closed early
    EventManager::RewardedResult(RewardedType::ExtraChance, true);     // someone else's reward
    EXPECT_EQ(hub.Count("SkipRace"), 0);
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Race");
    EventManager::RewardedResult(RewardedType::SkipLevel, true);
    EXPECT_EQ(hub.Count("SkipRace"), 1);
    EXPECT_EQ(graph->CurrentActiveNodeName(), "Empty");
    EXPECT_EQ(LevelEvents(), Strings{"levels:" + std::to_string(RaceIndex()) + ":skip_level"});

    // Opens a new request before hiding, so that the result below would skip a second time if the
    // view still listened.
    lose->OnSkipButtonClick();
    lose->Hide();
    EXPECT_FALSE(Animated(lose));
    EventManager::RewardedResult(RewardedType::SkipLevel, true);
    EXPECT_EQ(hub.Count("SkipRace"), 1) << "a hidden view no longer listens for the result";
}

TEST_F(RaceEndViews, ThePreWinViewsParticlesPlayOnlyWhileItShows) {
    auto* preWin = Make<Korvanta::PreWinViewController>("PreWin");
    auto* particles = Engine::DefaultControls::CreateRect("Confetti", preWin->GetTransform())->GetSceneObject()->AddComponent<Engine::UIParticleSystem>();
    // Disabled first, so that only Show can account for the enabled state. The list is filled
    // after Init but before Show.
    particles->SetEnabled(false);
    preWin->uiParticles = {particles};
    preWin->Show();
    EXPECT_TRUE(particles->Enabled());
    EXPECT_TRUE(particles->IsPlaying());
    // At this scale half a second is only 0.5 x 0.01 = 0.005 s of game time, so the particles have
    // to appear even in the finish's slow motion.
    Engine::Time::SetTimeScale(0.01f);
    Seconds(0.5);
    EXPECT_FALSE(particles->Particles().empty());
    preWin->Hide();
    EXPECT_FALSE(particles->Enabled());
    EXPECT_TRUE(particles->Particles().empty());
    // The time scale is global, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
}

}  // namespace
