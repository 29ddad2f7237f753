/*
 * Boots the game in a test harness and follows its scene changes through the announcements on
 * EventManager. The fixture hooks a recorder to both events, and its helpers ask for a change and
 * then step until a new entry appears. The tests boot first and then check which scenes are open,
 * which one is active and what was reset. Some register their own scene builders before booting,
 * so that recording components take the place of the real ones.
 */
#include <string>
#include <tuple>
#include <vector>

#include "content/Scenes/TestTrackScene.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/Core/GeneralAdditiveSceneLoader.h"
#include "korvanta/UI/MainMenuUIController.h"
#include "engine/Runtime/Time.h"
#include "engine/Services/ServiceConfig.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/MainMenuManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/InRace/RacingManager.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/StartupFixture.h"

namespace StartupTests {
namespace {

using namespace Korvanta;

// Records every announcement of a scene root with the game time it happened at.
struct Announcements {
    std::vector<double> mainMenu;
    // A Ref reads as false once its object is destroyed, so an old entry tells whether that race
    // flow is still alive.
    std::vector<Engine::Ref<RacingManager>> racing;
    std::vector<double> racingTimes;

    void OnMainMenu(MainMenuManager*) { mainMenu.push_back(Engine::Time::GameTimeAsDouble()); }
    void OnRacing(RacingManager* r) {
        racing.emplace_back(r);
        racingTimes.push_back(Engine::Time::GameTimeAsDouble());
    }
};

class SceneFlow : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        EventManager::OnMainMenuManagerEnabled += Engine::Delegate<void(MainMenuManager*)>(&seen, &Announcements::OnMainMenu);
        EventManager::OnRacingManagerEnabled += Engine::Delegate<void(RacingManager*)>(&seen, &Announcements::OnRacing);
    }
    // The events are static and outlive the fixture, while the delegates point into its member
    // seen. Both must be removed here, or a later announcement would write to a destroyed object.
    // Removal works with an equal delegate built from the same object and method.
    void TearDown() override {
        EventManager::OnMainMenuManagerEnabled -= Engine::Delegate<void(MainMenuManager*)>(&seen, &Announcements::OnMainMenu);
        EventManager::OnRacingManagerEnabled -= Engine::Delegate<void(RacingManager*)>(&seen, &Announcements::OnRacing);
    }

    void BootToMainMenu() {
        Boot();
        ASSERT_TRUE(StepUntil([&] { return !seen.mainMenu.empty(); }, 30));
    }
    void EnterRace() {
        // The count is taken before the load is requested, so the announcement of an earlier race
        // cannot end the wait.
        size_t before = seen.racing.size();
        FlowManager()->LoadRacingScene();
        ASSERT_TRUE(StepUntil([&] { return seen.racing.size() > before; }, 30));
    }
    void ReturnToMainMenu() {
        size_t before = seen.mainMenu.size();
        FlowManager()->LoadMainScene();
        ASSERT_TRUE(StepUntil([&] { return seen.mainMenu.size() > before; }, 30));
    }

    Announcements seen;
};

TEST_F(SceneFlow, BootSceneIsUnloadedOnceAQuarterSecondAfterTheMainMenuAnnouncedItself) {
    BootToMainMenu();
    EXPECT_TRUE(IsOpen(GlobalSceneManager::FirstScene));
    EXPECT_EQ(FlowManager()->GetActiveScene(), GlobalSceneManager::ActiveScene::MainMenu);

    int closings = 0;
    bool wasOpen = true;
    double closedAt = -1;
    // Counts the changes from open to closed and not the closed frames, so a scene that was
    // reopened and closed again would give 2. It has to run after each step, or a short reopening
    // would be missed.
    auto watch = [&] {
        bool open = IsOpen(GlobalSceneManager::FirstScene);
        if (wasOpen && !open) {
            ++closings;
            closedAt = Engine::Time::GameTimeAsDouble();
        }
        wasOpen = open;
    };
    // The watch runs inside the condition, so closedAt holds the time of the very frame in which
    // the scene was first seen closed.
    ASSERT_TRUE(StepUntil([&] { watch(); return closings > 0; }, 60));
    const double frame = 1.0 / Engine::Application::TargetFrameRate();
    // The wait ends in the first frame past 0.25 s; the unload acts at the start of the next one.
    EXPECT_GE(closedAt - seen.mainMenu[0], GlobalSceneManager::FirstSceneUnloadDelay - 1e-6);
    EXPECT_LE(closedAt - seen.mainMenu[0], GlobalSceneManager::FirstSceneUnloadDelay + 2 * frame + 1e-6);

    // Later announcements find it closed and ask for nothing more.
    EnterRace();
    for (int i = 0; i < 30; ++i) { harness.Step(); watch(); }
    ReturnToMainMenu();
    for (int i = 0; i < 30; ++i) { harness.Step(); watch(); }
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(IsOpen(GlobalSceneManager::FirstScene));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// AddComponent builds the recording components itself and leaves no room to hand them a recorder,
// so they share this list. The order of its entries is the order of the calls.
std::vector<std::string> g_menuCalls;

struct RecordingGarage : GarageManager {
    void Init() override { g_menuCalls.push_back("garage Init"); }
};
struct RecordingMenuUI : MainMenuUIController {
    void Init() override { g_menuCalls.push_back("menu UI Init"); }
    void Run() override { g_menuCalls.push_back("menu UI Run"); }
};

TEST_F(SceneFlow, TheGarageArrivesAsTheActiveSceneAndIsInitialisedBeforeTheMenuInterface) {
    g_menuCalls.clear();
    // Content::RegisterAll in the next test's set-up puts the real garage back.
    Engine::Addressables::RegisterScene(Content::GarageSceneKey, [](Engine::Scene) {
        Engine::SceneObject::Create("GarageManager")->AddComponent<RecordingGarage>();
    });
    // The builder has to be registered before the boot loads the main scene. It wires the loader
    // and the menu interface into MainMenuManager by hand, as no scene content does it here.
    Engine::SceneManager::Register(GlobalSceneManager::MainScene, [](Engine::Scene) {
        auto* root = Engine::SceneObject::Create("MainMenuManager");
        auto* loader = root->AddComponent<GeneralAdditiveSceneLoader>();
        loader->sceneNameToLoad = Content::GarageSceneKey;
        auto* menu = root->AddComponent<MainMenuManager>();
        menu->generalAdditiveSceneLoader = loader;
        menu->mainMenuUIController = root->AddComponent<RecordingMenuUI>();
    }, 1);
    BootToMainMenu();
    EXPECT_TRUE(g_menuCalls.empty()) << "the garage loads a frame after the announcement at the earliest";
    ASSERT_TRUE(StepUntil([] { return !g_menuCalls.empty(); }, 30));
    // The wait above ends with the first call. The further steps let the other calls arrive and
    // would also reveal one that is made twice.
    harness.Step(30);
    const std::vector<std::string> expected = {"garage Init", "menu UI Init", "menu UI Run"};
    EXPECT_EQ(g_menuCalls, expected);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), Content::GarageSceneKey);
}

// However the start scene is chosen, it is the active scene once it has loaded, so what it creates
// at run time (the test track's car) is its own and not the boot scene's.
TEST_F(SceneFlow, TheStartSceneBecomesTheActiveSceneOnceLoaded) {
    auto* settings = Engine::Resources::Load<GeneralProjectSettingsSO>("GeneralProjectSettingsSO");
    ASSERT_NE(settings, nullptr);
    // The start scene is chosen before the boot, which is when the choice is read.
    settings->SetStartSceneIdForPlayHelper(Content::TestTrack::BuildIndex);
    Boot();
    ASSERT_TRUE(StepUntil([] { return IsOpen(Content::TestTrack::SceneName); }, 30));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), Content::TestTrack::SceneName);
    // The car is created at run time and may come later than the opening of its scene, so it gets
    // a wait of its own.
    ASSERT_TRUE(StepUntil([] { return Engine::FindObjectOfType<Orvik::CarController>() != nullptr; }, 30));
    EXPECT_EQ(Engine::FindObjectOfType<Orvik::CarController>()->GetSceneObject()->GetScene().Name(),
              Content::TestTrack::SceneName);
    // No scene is named here, so the object goes to whichever one is active.
    EXPECT_EQ(Engine::SceneObject::Create("Made later")->GetScene().Name(), Content::TestTrack::SceneName);
}

TEST_F(SceneFlow, EnteringTheMainMenuResetsTheRaceCategoryAndFreeRoamTime) {
    // Both values differ from the ones a reset leaves, so a reset that did not happen cannot go
    // unnoticed.
    auto dirty = [] {
        GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(RaceCategory::Master);
        GlobalVariablesHolderSO::Instance()->SetFreeRoamStartTime(42.0f);
    };
    auto expectReset = [](const char* when) {
        EXPECT_EQ(GlobalVariablesHolderSO::Instance()->SelectedRaceCategory(), RaceCategory::Undefined) << when;
        EXPECT_EQ(GlobalVariablesHolderSO::Instance()->FreeRoamStartTime(), 0.0f) << when;
    };

    Boot();
    harness.Step();  // the boot frame has loaded the save; the main menu is not built yet
    ASSERT_TRUE(seen.mainMenu.empty());
    // Set any earlier, the values could be overwritten by the loading of the save, and the check
    // would not show that the menu resets them.
    dirty();
    ASSERT_TRUE(StepUntil([&] { return !seen.mainMenu.empty(); }, 30));
    expectReset("at start-up");

    EnterRace();
    dirty();
    harness.Step(5);
    // The category survives the race, which shows that it is the return to the menu that resets
    // it.
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->SelectedRaceCategory(), RaceCategory::Master) << "in the race";
    ReturnToMainMenu();
    expectReset("back from a race");
    EXPECT_EQ(FlowManager()->GetActiveScene(), GlobalSceneManager::ActiveScene::MainMenu);
}

TEST_F(SceneFlow, ARestartDuringSlowMotionOrPauseReloadsTheRaceAtFullSpeed) {
    struct Case {
        const char* name;
        bool slow;
        bool pause;
    };
    const Case cases[] = {{"slow motion", true, false}, {"pause", false, true}, {"pause during slow motion", true, true}};
    BootToMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second case on, this starts from the race the case before left open, so it too
        // has to wait for a newer announcement.
        EnterRace();
        TimeManager* time = TimeManager::Instance();
        if (c.slow) time->SlowTime();
        if (c.pause) time->PauseTime();
        // Without this, a slow-down or pause that had no effect would let the checks for full
        // speed pass.
        ASSERT_NE(Engine::Time::TimeScale(), 1.0f);

        Engine::Ref<RacingManager> previous = seen.racing.back();
        size_t before = seen.racing.size();
        EventManager::RestartRace();
        // No frame has been stepped since the restart, so full speed must be back within the call
        // itself and not only once the scene has reloaded.
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(time->IsSlowTime());

        ASSERT_TRUE(StepUntil([&] { return seen.racing.size() > before; }, 30));
        EXPECT_FALSE(previous) << "the old race flow is gone";
        EXPECT_TRUE(seen.racing.back());
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(time->IsSlowTime());
        EXPECT_EQ(FlowManager()->GetActiveScene(), GlobalSceneManager::ActiveScene::Racing);
        // A single open scene shows that the reload replaces the race and does not stack a second
        // one on top.
        EXPECT_EQ(Engine::SceneManager::SceneCount(), 1);
        EXPECT_TRUE(IsOpen(GlobalSceneManager::RacingScene));
    }
}

// A race flow that counts the per-frame calls it gets.
struct CountingRacingManager : RacingManager {
    // The counters are static because the component is destroyed with its scene, and they are
    // still read after that. The test sets them to zero itself, since they also outlast a test.
    static inline int updates = 0;
    static inline int lates = 0;
    static inline int inits = 0;
    void Init() override { ++inits; }
    void UpdateInit(float deltaTime) override {
        ++updates;
        // The race flow is handed the time step of the current frame, not one of its own.
        EXPECT_FLOAT_EQ(deltaTime, Engine::Time::DeltaTime());
    }
    void LateInit() override { ++lates; }
};

TEST_F(SceneFlow, PerFrameCallsReachTheRaceFlowOnlyWhileItsSceneIsOpen) {
    CountingRacingManager::updates = CountingRacingManager::lates = CountingRacingManager::inits = 0;
    Engine::SceneManager::Register(GlobalSceneManager::RacingScene, [](Engine::Scene) {
        Engine::SceneObject::Create("RacingManager")->AddComponent<CountingRacingManager>();
    }, 2);
    BootToMainMenu();
    harness.Step(10);
    EXPECT_EQ(CountingRacingManager::updates, 0);

    EnterRace();
    EXPECT_EQ(CountingRacingManager::inits, 1);
    // Frames of the race may already have run when EnterRace returns, so the count is compared as
    // a difference: ten steps must add exactly ten.
    int updatesAtStart = CountingRacingManager::updates;
    harness.Step(10);
    EXPECT_EQ(CountingRacingManager::updates - updatesAtStart, 10);
    // This compares the totals, so the frames run while entering the race are covered too: each
    // update has its late call.
    EXPECT_EQ(CountingRacingManager::lates, CountingRacingManager::updates);

    Engine::Ref<RacingManager> race = seen.racing.back();
    ReturnToMainMenu();
    EXPECT_FALSE(race);
    int updatesAfterRace = CountingRacingManager::updates;
    int latesAfterRace = CountingRacingManager::lates;
    // With the race flow destroyed, ten more frames must leave both counters where they were.
    harness.Step(10);
    EXPECT_EQ(CountingRacingManager::updates, updatesAfterRace);
    EXPECT_EQ(CountingRacingManager::lates, latesAfterRace);
}

TEST_F(SceneFlow, TheConsentAnswerNeverHoldsUpTheMainMenu) {
    struct Case {
        const char* answer;
        int errorLines;
    };
    const Case cases[] = {{"ok", 0}, {"error", 1}, {"never", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The new harness starts without the set-up the fixture made, so the store is opened and
        // the content registered again before the boot.
        Engine::Testing::Harness fresh;  // each answer gets its own run
        Engine::KeyValueStore::Open(dataDir);
        Content::RegisterAll();
        Engine::Testing::LogCapture lines;
        // The answer is configured before the boot, because the consent request is made during
        // start-up.
        Engine::ServiceConfig::Set("consent", "answer", c.answer);
        Engine::ServiceConfig::Set("consent", "errorText", "offline");
        // BootToMainMenu waits for this list to be non-empty, and an entry left from the previous
        // answer would end that wait at once.
        seen.mainMenu.clear();
        BootToMainMenu();
        // The extra second gives a late answer time to arrive, so its error line is there to be
        // counted.
        fresh.StepSeconds(1.0);
        EXPECT_TRUE(IsOpen(GlobalSceneManager::MainScene));
        EXPECT_EQ(lines.Count(Engine::LogLevel::Error), c.errorLines);
        EXPECT_EQ(lines.Count(Engine::LogLevel::Error, "Error offline"), c.errorLines);
        for (const auto& line : lines.Lines()) {
            if (line.level == Engine::LogLevel::Error) {
                // A search with rfind from position 0 can match only at the very start, so a
                // result of 0 means that the line begins with the prefix.
                EXPECT_EQ(line.text.rfind("Error ", 0), 0u) << line.text;
            }
        }
    }
}

}  // namespace
}  // namespace StartupTests
