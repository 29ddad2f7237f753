// A race's three scenes meeting: the racing scene's loader brings the base track and then the
// race's additive track, whose roots announce themselves to the loading popup, the race flow and
// the vehicle spawner in an order the start of the race relies on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Addressables/AddressablesTestHooks.h"
#include "engine/Animation/TimelineDirector.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/TrackLoadSceneManager.h"
#include "korvanta/InRace/BaseTrackManager.h"
#include "korvanta/InRace/BaseTrackReferenceManager.h"
#include "korvanta/InRace/FreeRoamPlaytime.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Korvanta::EventManager;
using RaceTesting::GameRace;
using Strings = std::vector<std::string>;

// Listens last (it subscribes when the base track announces itself, after the base track's root):
// what the additive track's other listeners have done by the time it hears of it.
struct AfterTheOthers {
    AfterTheOthers() { EventManager::OnBaseTrackSceneLoaded += subscribe; }
    ~AfterTheOthers() {
        EventManager::OnBaseTrackSceneLoaded -= subscribe;
        EventManager::OnAdditiveTrackSceneLoaded -= look;
    }
    Engine::Delegate<void(Korvanta::AdditiveTrackManager*)> look{[this](Korvanta::AdditiveTrackManager* a) {
        loadingDone = a->IsLoadingDone();
        const auto& list = a->CheckpointManager()->checkpoints;
        checkpointsNumbered = !list.empty() && list.back()->Index() == static_cast<int>(list.size()) - 1;
        vehicleAlready = Engine::FindObjectOfType<Korvanta::VehicleManager>() != nullptr;
        const auto* intro = a->GetSceneObject()->GetComponentInChildren<Engine::TimelineDirector>();
        introPlaying = intro && intro->State() == Engine::TimelineDirector::PlayState::Playing;
    }};
    Engine::Delegate<void(Korvanta::BaseTrackManager*)> subscribe{[this](Korvanta::BaseTrackManager*) {
        EventManager::OnAdditiveTrackSceneLoaded += look;
    }};
    bool loadingDone = false, checkpointsNumbered = false, vehicleAlready = true, introPlaying = false;
};

class TrackScenes : public ::testing::Test {
protected:
    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("TrackScenes")};
    HubTesting::HubRecorder hub;
};

TEST_F(TrackScenes, TheBaseTrackArrivesFirstAndTheAdditiveTracksListenersRunInOrder) {
    ASSERT_TRUE(game.Boot());
    AfterTheOthers later;
    hub.Clear();
    ASSERT_TRUE(game.Start("Beginner_2"));
    const Strings expected = {"RacingManagerEnabled(object)", "BaseTrackSceneLoaded(object)", "AdditiveTrackSceneLoaded(object)",
                              "LoadingPopupHide", "VehicleSpawned(object)"};
    Strings seen;
    for (const std::string& raise : hub.Raises())
        if (std::find(expected.begin(), expected.end(), raise) != expected.end()) seen.push_back(raise);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(later.loadingDone) << "the popup hid before the race flow set the additive track up";
    EXPECT_TRUE(later.checkpointsNumbered) << "the checkpoints are set up before the vehicle's spawn starts";
    EXPECT_TRUE(later.introPlaying) << "and the intro has started";
    EXPECT_FALSE(later.vehicleAlready) << "the spawn arrives later";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Forest") << "the base track is the active scene";
    EXPECT_EQ(GameRace::Globals()->CurrentSceneBaseName(), Korvanta::Common::BaseSceneName::Forest);
    EXPECT_LT(GameRace::Car()->GetTransform()->Position().Magnitude(), 1.5f) << "on the start point";
}

// Whatever the order the two loads finish in, their scenes wake in the order they were asked for:
// a base track that wakes late would miss the announcement it spawns the vehicle on.
TEST_F(TrackScenes, ASlowBaseTrackStillWakesBeforeTheAdditiveTrack) {
    ASSERT_TRUE(game.Boot());
    Engine::AddressablesTestHooks::DelayCompletion("Cliff", 6);
    hub.Clear();
    ASSERT_TRUE(game.Start("Beginner_4"));
    EXPECT_LT(std::find(hub.Raises().begin(), hub.Raises().end(), "BaseTrackSceneLoaded(object)"),
              std::find(hub.Raises().begin(), hub.Raises().end(), "AdditiveTrackSceneLoaded(object)"));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Cliff");
}

// A base track that never arrives leaves the race without a vehicle, and says why once.
TEST_F(TrackScenes, WithoutItsBaseTrackTheRaceSetsUpItsCourseButSpawnsNothing) {
    ASSERT_TRUE(game.Boot());
    Engine::AddressablesTestHooks::FailKey("Canyon");
    Engine::Testing::LogCapture log;
    hub.Clear();
    GameRace::Active()->SetData(GameRace::Race("Beginner_1"));
    GameRace::Scenes()->LoadRacingScene();
    harness.Step(60);
    EXPECT_EQ(hub.Count("AdditiveTrackSceneLoaded(object)"), 1);
    EXPECT_EQ(hub.Count("BaseTrackSceneLoaded(object)"), 0);
    EXPECT_EQ(hub.Count("VehicleSpawned(object)"), 0);
    EXPECT_EQ(GameRace::Checkpoints()->checkpoints.back()->Index(), 2);
    EXPECT_NE(Engine::SceneManager::GetActiveScene().Name(), "Canyon");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Beginner_1_Additive"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "\"Canyon\" failed to load"), 1);
}

// Each load of the racing scene brings new roots; the old ones are destroyed with their scenes, and
// the first live instance of each holder is the new one.
TEST_F(TrackScenes, AfterAReloadEveryHolderRefersToTheNewScenes) {
    ASSERT_TRUE(game.Start("Beginner_3"));
    const Engine::Ref<Korvanta::RacingReferenceManager> racing = Korvanta::RacingReferenceManager::Instance();
    const Engine::Ref<Korvanta::BaseTrackReferenceManager> base = Korvanta::BaseTrackReferenceManager::Instance();
    const Engine::Ref<Korvanta::FreeRoamPlaytime> clock = Korvanta::FreeRoamPlaytime::Instance();
    ASSERT_TRUE(racing && base && clock);
    EXPECT_EQ(racing->VehicleManager(), GameRace::Vehicle());
    ASSERT_TRUE(game.Load([] { EventManager::RestartRace(); }));
    EXPECT_FALSE(racing || base || clock) << "the old ones are gone";
    Korvanta::RacingReferenceManager* newRacing = Korvanta::RacingReferenceManager::Instance();
    ASSERT_NE(newRacing, nullptr);
    EXPECT_EQ(newRacing, Engine::FindObjectOfType<Korvanta::RacingReferenceManager>());
    EXPECT_EQ(newRacing->VehicleManager(), GameRace::Vehicle());
    EXPECT_EQ(Korvanta::BaseTrackReferenceManager::Instance(), Engine::FindObjectOfType<Korvanta::BaseTrackReferenceManager>());
    EXPECT_EQ(Korvanta::FreeRoamPlaytime::Instance(), Engine::FindObjectOfType<Korvanta::FreeRoamPlaytime>());
    EXPECT_EQ(newRacing->TrackLoadSceneManager()->BaseSceneName(), "Bridge");
}

// While one holder is alive a second one never replaces it.
TEST(TrackHolders, TheFirstLiveInstanceStaysRegistered) {
    Engine::Testing::Harness harness;
    auto* first = Engine::SceneObject::Create("First")->AddComponent<Korvanta::BaseTrackReferenceManager>();
    auto* second = Engine::SceneObject::Create("Second")->AddComponent<Korvanta::BaseTrackReferenceManager>();
    first->Init();
    second->Init();
    EXPECT_EQ(Korvanta::BaseTrackReferenceManager::Instance(), first);
    Engine::Destroy(first->GetSceneObject());
    harness.Step();
    EXPECT_EQ(Korvanta::BaseTrackReferenceManager::Instance(), nullptr);
    second->Init();
    EXPECT_EQ(Korvanta::BaseTrackReferenceManager::Instance(), second);
}

}  // namespace
