// The race flow on the game's own content: a race started from the main menu, its finish, its
// respawns and extra chance, and the race the next load of the racing scene plays. What the views
// would raise (a finish by the repair warning, a respawn press, next, skip...) the tests raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/UI/RacingScreens.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Vector3;
using Korvanta::EventManager;
using Korvanta::RaceFinishType;
using RaceTesting::GameRace;
using Screens = Content::RacingScreens;
using Strings = std::vector<std::string>;

// Compares whole strings, so "levels:0:fail" is not found in a list that holds just
// "levels:0:fail_bounds".
bool Has(const Strings& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

// The saved "ari" of a category, as the races database wrote it.
int SavedActiveRaceIndex(const std::string& categoryId) {
    // Parsing runs with exceptions off: damaged text gives a discarded value, which is not an
    // object, and the result is 0. A category that was not saved also reads as 0, so an expected 0
    // does not prove that anything was written.
    const std::string text = Engine::KeyValueStore::Instance().GetString("AllRaces", "{}");
    const nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    if (saved.is_object() && saved.contains("it"))
        for (const auto& item : saved["it"])
            if (item.value("id", "") == categoryId) return item.value("ari", 0);
    return 0;
}

std::vector<Engine::AudioSource*> VehicleSources() { return {GameRace::GiveCarASound()}; }
// A source counts when it is both enabled and playing, so silencing the vehicle by disabling its
// sources or by stopping them gives the same 0.
int Playing(const std::vector<Engine::AudioSource*>& sources) {
    return static_cast<int>(std::count_if(sources.begin(), sources.end(), [](auto* s) { return s->Enabled() && s->IsPlaying(); }));
}
// Needs a loaded base track, since the holder's instance is used without a null check. Empty
// entries in its source list are skipped.
int PlayingAmbience() {
    int n = 0;
    for (const auto& s : Korvanta::BaseTrackReferenceManager::Instance()->AudioSources())
        if (s && s->IsPlaying()) ++n;
    return n;
}

class RaceFlow : public ::testing::Test {
protected:
    // Every race event of the hub raised after the start, in order.
    void StartRecording() { hub.Clear(); }

    // Frames of the virtual clock until `seconds` of real time have passed.
    void RealSeconds(double seconds) { harness.StepSeconds(seconds); }

    // The order of these members matters: the game is built on the harness, so the harness has to
    // come first. Destruction runs the other way round, the recorder going first and the harness
    // last.
    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("RaceFlow")};
    HubTesting::HubRecorder hub;
};

// The race won as the track reports it: its objective done, then the finish.
void WinTheRace() {
    // The objective has to be raised before the finish. The other way round the race is decided as
    // lost, even with the completed flag and the Win type.
    EventManager::RaceObjectiveCompleted();
    EventManager::RaceFinish(true, RaceFinishType::Win);
}

// The category of `race` with `count` more of its races made playable, as winning them would.
Korvanta::RaceCategoryListHolderSO* CategoryOpenedBy(const char* race, int count) {
    // Works on the booted game's category, so it comes after Boot and before the race starts. Each
    // SetNextRace moves the highest playable index up by one: from a fresh 0, a count of 2 leaves
    // it at 2, the category's third race.
    Korvanta::RaceCategoryListHolderSO* category = GameRace::Category(race);
    for (int i = 0; i < count; ++i) category->SetNextRace();
    return category;
}

// --- the finish decides the race

struct Finish {
    const char* what;
    bool objective;   // the objective point was passed first
    bool completed;   // the finish's completed flag
    RaceFinishType type;
    bool won;
    const char* levelEvent;  // the level's design event, "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Finish. Without it a failing case would be printed as raw bytes.
void PrintTo(const Finish& f, std::ostream* os) { *os << f.what; }

class FinishDecides : public RaceFlow, public ::testing::WithParamInterface<Finish> {};

// Raises one finish and checks what the flow did inside that call, before a frame is stepped:
// camera, view, time scale, sounds and analytics. It then steps across the win view's delay to see
// which view and car state last.
TEST_P(FinishDecides, WonOnlyPastTheObjectiveAndLostOtherwise) {
    const Finish f = GetParam();
    ASSERT_TRUE(game.Start("Beginner_1"));
    const auto sources = VehicleSources();
    // Sound and ambience must be heard before the finish, or the checks for 0 further down would
    // pass without anything having been silenced.
    ASSERT_GT(Playing(sources), 0);
    ASSERT_GT(PlayingAmbience(), 0);
    if (f.objective) EventManager::RaceObjectiveCompleted();
    StartRecording();
    EventManager::RaceFinish(f.completed, f.type);

    EXPECT_EQ(hub.Count("ActivateTrackFinishCamera"), 1);
    EXPECT_EQ(hub.Count("SlowTime(true)"), 1) << "the race end slows time for both ends";
    EXPECT_EQ(GameRace::ScreenNode(), f.won ? Screens::PreWinNode : Screens::RaceLoseNode);
    EXPECT_FALSE(GameRace::HudShown());
    // Slow motion is raised for both ends, yet a loss is already back at a scale of 1 when the
    // call returns. A win stays at 0.01.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), f.won ? 0.01f : 1.0f);
    EXPECT_EQ(Playing(sources), 0) << "the vehicle is silent";
    EXPECT_EQ(PlayingAmbience(), 0) << "so is the track";
    const Strings events = GameRace::DesignEvents();
    EXPECT_TRUE(Has(events, std::string("car_select:hatch:0:race_state:") + (f.won ? "success" : "fail")));
    // Checks absence as well as presence, so one level event at most may appear. For the finish
    // before the objective levelEvent is "", which equals none of the four names: the car's state
    // is logged as a fail but the level logs nothing.
    for (const char* level : {"success", "fail", "fail_bounds", "fail_repair"})
        EXPECT_EQ(Has(events, std::string("levels:0:") + level), std::string(level) == f.levelEvent) << level;

    // The win's view comes 3 s of real time later, when the car has been held still; while time
    // runs at 0.01 that is 0.03 s of game time.
    RealSeconds(2.9);
    EXPECT_EQ(GameRace::ScreenNode(), f.won ? Screens::PreWinNode : Screens::RaceLoseNode);
    // 2.9 s and 0.2 s make 3.1 s, just past the delay. Looking on both sides of 3 s catches a view
    // that comes too early as well as one that does not come.
    RealSeconds(0.2);
    if (f.won) {
        EXPECT_EQ(GameRace::ScreenNode(), Screens::RaceWinNode);
        EXPECT_TRUE(GameRace::Car()->RB()->IsKinematic());
    } else {
        EXPECT_EQ(GameRace::ScreenNode(), Screens::RaceLoseNode);
        EXPECT_FALSE(GameRace::Car()->RB()->IsKinematic());
    }
}

// The cases are named by their index because GoogleTest accepts just letters, digits and
// underscores in a parameter name, and the descriptions contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Finishes, FinishDecides,
    ::testing::Values(Finish{"the finish past the objective", true, true, RaceFinishType::Win, true, "success"},
                      Finish{"the finish before the objective", false, true, RaceFinishType::Win, false, ""},
                      Finish{"the repair warning's end", true, false, RaceFinishType::FailRepair, false, "fail_repair"},
                      Finish{"no respawn left", false, false, RaceFinishType::FailOutOfBounds, false, "fail_bounds"},
                      Finish{"a plain failure", true, false, RaceFinishType::Fail, false, "fail"}),
    [](const auto& info) { return std::to_string(info.index); });

// The late events still pass through the hub, so the recorder sees them. What must not follow is a
// reaction: no camera or slow-motion raise, no change of view or time scale, no second level
// event.
TEST_F(RaceFlow, AFinishAfterTheRaceIsDecidedChangesNothing) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    WinTheRace();
    StartRecording();
    EventManager::RaceFinish(false, RaceFinishType::FailRepair);
    EventManager::RaceObjectiveCompleted();
    EXPECT_EQ(hub.Raises(), (Strings{"RaceFinish(false,2)", "RaceObjectiveCompleted"}));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.01f);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::PreWinNode);
    EXPECT_FALSE(Has(GameRace::DesignEvents(), "levels:0:fail_repair"));
}

// --- respawns and the extra chance

TEST_F(RaceFlow, EachRespawnUsesOneAndPutsTheCarBackAtTheLastCheckpointFacingForwards) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    GameRace::Checkpoints()->OnCheckpointIsTrigged(1);
    const Vector3 checkpoint = GameRace::CheckpointAt(1);
    Orvik::CarController* car = GameRace::Car();
    // Moves the car 50 units away on the ground (30 and 40 along the axes) and turns it by 120
    // degrees, where its forward z is cos 120 = -0.5. Neither the distance nor the facing checked
    // below can then hold unless the reset really happened.
    car->GetTransform()->SetPositionAndRotation(checkpoint + Vector3(30, 2, 40), Engine::Quaternion::Euler(0, 120, 0));
    StartRecording();
    EventManager::Respawn(false);
    // The count goes down and the reset is requested within the call, while the car itself moves
    // later. That is why these checks need no frame and the position checks do.
    EXPECT_EQ(hub.Raises(), (Strings{"Respawn(false)", "ResetVehiclePositionToCheckpoint", "RefreshRespawnCount"}));
    EXPECT_EQ(GameRace::Globals()->CurrentRespawnCount(), 2);
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "levels:0:reset:3")) << "with the count before the respawn";

    harness.StepSeconds(0.2);
    EXPECT_GT(Vector3::Distance(car->GetTransform()->Position(), checkpoint), 20.0f) << "the reset waits 0.25 s";
    // Brings the time since the respawn to 0.3 s, past the 0.25 s wait.
    harness.StepSeconds(0.1);
    const Vector3 at = car->GetTransform()->Position();
    // Compares the ground plane alone, so the height at which the car is put down plays no part.
    EXPECT_LT(Vector3(at.x - checkpoint.x, 0, at.z - checkpoint.z).Magnitude(), 0.5f);
    EXPECT_GT(car->GetTransform()->Forward().z, 0.99f) << "a respawn faces +Z";
    EXPECT_EQ(hub.Count("CameraUnfollow(false)"), 1);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::StartNode) << "the race goes on";
}

TEST_F(RaceFlow, ARespawnWithNoneLeftLosesAndAnExtraChanceGivesTheRaceBackWhole) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    const auto sources = VehicleSources();
    const int playingAtStart = Playing(sources);
    ASSERT_GT(playingAtStart, 0);
    // Uses up the three respawns a race starts with. The half second that follows lets their
    // delayed resets run out, so that no late camera event falls into the recording of the fourth
    // respawn.
    for (int i = 0; i < 3; ++i) EventManager::Respawn(false);
    harness.StepSeconds(0.5);
    // Raised before the recording starts, so it is missing from the expected list. The win at the
    // end of this test depends on it.
    EventManager::RaceObjectiveCompleted();
    StartRecording();
    EventManager::Respawn(false);
    // The finish is raised from within the handling of the respawn, so its camera and slow motion
    // come before the count's refresh. The count stays at 0 and does not become -1.
    EXPECT_EQ(hub.Raises(), (Strings{"Respawn(false)", "RaceFinish(false,3)", "ActivateTrackFinishCamera", "SlowTime(true)",
                                     "RefreshRespawnCount"}));
    EXPECT_EQ(GameRace::Globals()->CurrentRespawnCount(), 0);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::RaceLoseNode);
    EXPECT_FALSE(GameRace::HudShown());
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "levels:0:fail_bounds"));
    Korvanta::VehicleManager* vehicle = GameRace::Vehicle();
    EXPECT_TRUE(vehicle->IsRaceFinished());
    EXPECT_FLOAT_EQ(vehicle->VehicleDamageController()->DamageFactor, 0.0f) << "the race end's slow motion stops the damage";

    // Cleared again so that the camera event counted after the extra chance can come from that
    // respawn alone.
    StartRecording();
    EventManager::Respawn(true);
    // The flag makes this an extra chance: the count goes from 0 back to the full 3, not up by
    // one. No checkpoint reset is raised through the hub here, yet the car is still put back, as
    // the camera event below shows.
    EXPECT_EQ(hub.Raises(), (Strings{"Respawn(true)", "RefreshRespawnCount"}));
    EXPECT_EQ(GameRace::Globals()->CurrentRespawnCount(), 3);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::InRaceNode);
    EXPECT_TRUE(GameRace::HudShown());
    // Compared with the count at the start, not just with 0, so a source that stayed silent would
    // be noticed.
    EXPECT_EQ(Playing(sources), playingAtStart) << "the vehicle's sounds play again";
    EXPECT_GT(PlayingAmbience(), 0);
    EXPECT_FALSE(vehicle->IsRaceFinished()) << "its stuck and upside-down checks are on again";
    EXPECT_FLOAT_EQ(vehicle->VehicleDamageController()->DamageFactor, 1.0f) << "and it takes damage again";
    harness.StepSeconds(0.3);
    EXPECT_EQ(hub.Count("CameraUnfollow(false)"), 1) << "put back at the last checkpoint";

    // The objective stays passed; the next finish is decided again.
    EventManager::RaceFinish(true, RaceFinishType::Win);
    // Just the finish is raised, without the objective. Had the extra chance forgotten the
    // objective, this would show the lose view.
    EXPECT_EQ(GameRace::ScreenNode(), Screens::PreWinNode);
}

// --- where the car goes back to

TEST_F(RaceFlow, BeforeAnyCheckpointTheCarGoesBackToTheStoredPlace) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    EXPECT_EQ(GameRace::Active()->LastCheckpointPosition(), Vector3()) << "choosing the race cleared it";
    // Stores this checkpoint's position with the active race, where it outlives the reload below.
    GameRace::Checkpoints()->OnCheckpointIsTrigged(2);
    const Vector3 furthest = GameRace::CheckpointAt(2);

    // A restart plays the same race from its start, and keeps the previous attempt's furthest point.
    ASSERT_TRUE(game.Load([] { EventManager::RestartRace(); }));
    EXPECT_EQ(GameRace::ActiveRaceId(), "Beginner_1");
    // -1 means that no checkpoint has been passed in this attempt, so the respawn has to fall back
    // on the stored position.
    EXPECT_EQ(GameRace::Checkpoints()->CurrentCheckpointIndex(), -1);
    Orvik::CarController* car = GameRace::Car();
    // Makes sure the restarted car stands near the start. Otherwise finding it at the furthest
    // point later would say nothing about the respawn.
    ASSERT_LT(car->GetTransform()->Position().z, 20.0f);
    EventManager::Respawn(false);
    harness.StepSeconds(0.3);
    EXPECT_LT(Vector3::Distance(car->GetTransform()->Position(), furthest), 3.0f);
}

TEST_F(RaceFlow, InFreeRoamTheCarGoesBackToTheCheckpointNearestToIt) {
    ASSERT_TRUE(game.Start("FreeRoam_1"));
    ASSERT_TRUE(GameRace::Flow()->IsFreeRoam());
    // Checkpoint 3 is the last one passed but the car is placed about 27 units from checkpoint 1.
    // Going back to the last checkpoint, as in a normal race, would therefore fail the test.
    GameRace::Checkpoints()->OnCheckpointIsTrigged(3);
    const Vector3 nearest = GameRace::CheckpointAt(1);
    Orvik::CarController* car = GameRace::Car();
    car->GetTransform()->SetPosition(nearest + Vector3(25, 3, 10));
    EventManager::Respawn(false);
    harness.StepSeconds(0.3);
    EXPECT_LT(Vector3::Distance(car->GetTransform()->Position(), nearest), 3.0f);
}

// Whatever the race flow does to the vehicle waits for one; what it shows does not.
TEST_F(RaceFlow, WithoutALiveVehicleTheFlowLeavesTheVehicleOutAndStillShowsItsViews) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    Engine::Destroy(GameRace::Car()->GetSceneObject());
    // The step lets the destruction take effect, so that the vehicle lookup gives null.
    harness.Step();
    ASSERT_EQ(GameRace::Vehicle(), nullptr);
    EventManager::Respawn(false);
    harness.StepSeconds(0.5);
    // A respawn is spent (3 to 2) even though there is no car to move.
    EXPECT_EQ(GameRace::Globals()->CurrentRespawnCount(), 2);
    WinTheRace();
    RealSeconds(3.1);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::RaceWinNode);
    // The win left time at 0.01, where the half second stepped below would be just 0.005 s of game
    // time and a wait counted in game time could not run out.
    Korvanta::TimeManager::Instance()->ReleaseTime();
    EventManager::Respawn(true);
    harness.StepSeconds(0.5);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::InRaceNode);
}

// --- progression and the next race

struct Progress {
    const char* race;
    int activeIndexBefore;  // the category's highest playable race before
    bool skip;              // skipped rather than won
    int activeIndexAfter;
};

void PrintTo(const Progress& p, std::ostream* os) {
    *os << (p.skip ? "skipping " : "winning ") << p.race << " at " << p.activeIndexBefore;
}

class Progression : public RaceFlow, public ::testing::WithParamInterface<Progress> {};

// Opens the category up to a given index, wins or skips one race, and compares the index in memory
// with the saved one. No frame is stepped in between, so the saving has to happen within the
// raised event.
TEST_P(Progression, OnlyTheHighestPlayableRaceUnlocksTheNextAndSavesAtOnce) {
    const Progress p = GetParam();
    ASSERT_TRUE(game.Boot());
    Korvanta::RaceCategoryListHolderSO* category = CategoryOpenedBy(p.race, p.activeIndexBefore);
    ASSERT_TRUE(game.Start(p.race));
    if (p.skip) {
        EventManager::SkipRace();
    } else {
        WinTheRace();
    }
    EXPECT_EQ(category->ActiveRaceIndex(), p.activeIndexAfter);
    EXPECT_EQ(SavedActiveRaceIndex(category->ID()), p.activeIndexAfter);
    // This index counts across the categories, unlike the active index, which counts within one.
    // Professional_2 is 6 overall, so skipping it at active index 1 logs "levels:7:level_unlock".
    const int index = Korvanta::AllRacesHolderSO::Instance()->GetRaceIndex(GameRace::Race(p.race));
    EXPECT_EQ(Has(GameRace::DesignEvents(), "levels:" + std::to_string(index + 1) + ":level_unlock"),
              p.activeIndexAfter > p.activeIndexBefore);
}

// Beginner_1 at 2 replays a race already passed and Beginner_3 at 0 wins one still locked; neither
// moves the index. Master_5 at 4 moves it to 5, one past the category's last race.
INSTANTIATE_TEST_SUITE_P(Races, Progression,
                         ::testing::Values(Progress{"Beginner_1", 0, false, 1}, Progress{"Beginner_1", 2, false, 2},
                                           Progress{"Beginner_3", 0, false, 0}, Progress{"Master_5", 4, false, 5},
                                           Progress{"Professional_2", 1, true, 2}, Progress{"Professional_2", 3, true, 3}),
                         [](const auto& info) { return std::to_string(info.index); });

struct NextLoad {
    const char* what;
    const char* race;
    int activeIndexBefore;
    bool won;
    // A plain function pointer is enough because the EventManager raises are static functions. The
    // test hands it to the load as the action that asks for the new scene.
    void (*request)();
    const char* next;  // the race the reloaded racing scene plays
};

void PrintTo(const NextLoad& n, std::ostream* os) { *os << n.what; }

class NextRaceLoads : public RaceFlow, public ::testing::WithParamInterface<NextLoad> {};

TEST_P(NextRaceLoads, TheReloadedRacingScenePlaysTheChosenRace) {
    const NextLoad n = GetParam();
    ASSERT_TRUE(game.Boot());
    CategoryOpenedBy(n.race, n.activeIndexBefore);
    ASSERT_TRUE(game.Start(n.race));
    // Gives the race a stored checkpoint position, so that the check for a cleared one after the
    // load has something to clear.
    GameRace::Checkpoints()->OnCheckpointIsTrigged(0);
    if (n.won) {
        WinTheRace();
    }
    ASSERT_TRUE(game.Load(n.request));
    EXPECT_EQ(GameRace::ActiveRaceId(), n.next);
    EXPECT_TRUE(Korvanta::GlobalSceneManager::IsSceneOpen(GameRace::Race(n.next)->AdditiveSceneName()));
    EXPECT_FALSE(Korvanta::GlobalSceneManager::IsSceneOpen(GameRace::Race(n.race)->AdditiveSceneName())) << "the old race is gone";
    EXPECT_EQ(GameRace::Active()->LastCheckpointPosition(), Vector3()) << "a new race starts from its start";
    // Matters after a win, which leaves the scale at 0.01: the reload has to bring it back to 1.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The loss of Beginner_4 with active index 1 leads to Beginner_2, the highest playable race, and
// not to Beginner_5. A win at a category's end goes on to the first race of the next one.
INSTANTIATE_TEST_SUITE_P(
    Requests, NextRaceLoads,
    ::testing::Values(NextLoad{"next after a win", "Beginner_1", 0, true, &EventManager::NextRace, "Beginner_2"},
                      NextLoad{"next across a category's end", "Beginner_5", 4, true, &EventManager::NextRace, "Professional_1"},
                      NextLoad{"next after a locked race's loss", "Beginner_4", 1, false, &EventManager::NextRace, "Beginner_2"},
                      NextLoad{"skip", "Beginner_2", 1, false, &EventManager::SkipRace, "Beginner_3"},
                      NextLoad{"start over", "Master_2", 1, false, &EventManager::StartOver, "Beginner_1"}),
    [](const auto& info) { return std::to_string(info.index); });

// FreeRoam_1 can be won like any other race when its events are raised by hand. With no race after
// it, the delayed view is the last-win one and not the usual win view.
TEST_F(RaceFlow, WinningTheLastRaceOfTheLastCategoryShowsTheLastWin) {
    ASSERT_TRUE(game.Start("FreeRoam_1"));
    WinTheRace();
    RealSeconds(3.1);
    EXPECT_EQ(GameRace::ScreenNode(), Screens::LastRaceWinNode);
}

// --- the start of a race

struct Start {
    const char* race;
    int lastPlayedBefore;    // the category's, -1: none
    int activeIndexBefore;
    bool firstStart;
    int lastPlayedAfter;
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.race << " after " << s.lastPlayedBefore; }

class FirstStart : public RaceFlow, public ::testing::WithParamInterface<Start> {};

// Sets the category's last played index by hand, starts a race and checks which start events were
// logged. A start counts as the first when the race lies beyond that index.
TEST_P(FirstStart, CountsWithinTheCategoryAndNeverPassesItsLastRace) {
    const Start s = GetParam();
    ASSERT_TRUE(game.Boot());
    Korvanta::RaceCategoryListHolderSO* category = CategoryOpenedBy(s.race, s.activeIndexBefore);
    category->SetLastPlayedIndex(s.lastPlayedBefore);
    ASSERT_TRUE(game.Start(s.race));
    // The event names use the index across the categories, while the last played index counts
    // within the category.
    const int index = GameRace::Flow()->RaceIndex();
    const std::string id = std::to_string(index);
    const Strings events = GameRace::DesignEvents();
    EXPECT_EQ(Has(events, "levels:first_start:" + id), s.firstStart);
    EXPECT_EQ(Has(events, "car_select:hatch:" + id + ":race_state:first_start"), s.firstStart);
    EXPECT_TRUE(Has(events, "levels:" + id + ":all_start"));
    EXPECT_TRUE(Has(events, "car_select:hatch:" + id));
    EXPECT_EQ(category->LastPlayedIndex(), s.lastPlayedAfter);
}

// Professional_2 has index 1 in its category: after -1 it is a first start and stores 1, after 1
// it is not. Professional_1 after 3 keeps the 3, so starting an earlier race does not lower the
// value. Master_5 after -1 jumps straight to 4.
INSTANTIATE_TEST_SUITE_P(Races, FirstStart,
                         ::testing::Values(Start{"Professional_2", -1, 1, true, 1}, Start{"Professional_2", 1, 1, false, 1},
                                           Start{"Professional_1", 3, 4, false, 3}, Start{"Master_5", -1, 0, true, 4},
                                           Start{"Master_5", 4, 5, false, 4}),
                         [](const auto& info) { return std::to_string(info.index); });

// Nothing has been won here, so the unlock event has to come from the start itself. The index 5
// follows from the five Beginner races, 0 to 4, that come before.
TEST_F(RaceFlow, ACategorysFirstRaceCountsAsUnlockedOnItsFirstStart) {
    ASSERT_TRUE(game.Start("Professional_1"));
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "levels:5:level_unlock"));
    EXPECT_TRUE(Has(GameRace::DesignEvents(), "levels:5:first_start"));
}

}  // namespace
