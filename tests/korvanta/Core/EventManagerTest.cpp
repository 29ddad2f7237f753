/*
 * Checks the process-wide event hub: static lists of handlers, each with a raise operation, and
 * two queries that return a bool. A table of rows hides the different signatures, so one loop can
 * subscribe to, raise and clear the notification events. Many of the other tests use the
 * checkpoint list and a trace string, to which handlers append a letter, to show order, removal,
 * changes during a raise and exceptions. The rest cover the queries, threads and destroyed owners.
 * The lists outlive a test, so the fixture empties them after each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "korvanta/Core/EventManager.h"

namespace {

using Korvanta::EventManager;
using Korvanta::InterstitialType;
using Korvanta::RaceFinishType;
using Korvanta::RewardedType;

// Addresses that stand for scene roots: the hub only passes them on, so they are never dereferenced.
char g_fakeObjects[7];
// The index must stay within 0 to 6, the size of the array above; a row for a further object needs
// a larger array if it is to have an address of its own.
template <class T>
T* Fake(int i) {
    return reinterpret_cast<T*>(&g_fakeObjects[i]);
}

// One notification event: a way to hang a recording handler on its list, to raise it through its
// raise operation with fixed arguments, and to empty its list.
struct Row {
    std::string name;
    std::function<void(int& hits, int& wrongArgs)> attach;
    std::function<void()> raise;
    std::function<void()> clear;
};

// A is deduced from the event and the raise operation, which must agree, while V takes the types
// of the given values. The values are copied into the closures and so outlive this call; the event
// is held by reference, which works because the hub's lists are static.
template <class... A, class... V>
Row MakeRow(std::string name, Engine::Event<void(A...)>& ev, void (*raise)(A...), V... values) {
    Row row;
    row.name = std::move(name);
    row.attach = [&ev, values...](int& hits, int& wrongArgs) {
        ev += Engine::Delegate<void(A...)>([&hits, &wrongArgs, values...](A... args) {
            // Both sides are converted to the event's own argument types before comparing. An
            // event without arguments compares two empty tuples, which are equal, so its raise
            // counts as a hit.
            if (std::tuple<A...>(args...) == std::tuple<A...>(values...)) ++hits; else ++wrongArgs;
        });
    };
    row.raise = [raise, values...] { raise(values...); };
    row.clear = [&ev] { ev.Clear(); };
    return row;
}

// Each call builds new rows, but they refer to the same hub lists, so one table can clear what
// another attached. TearDown relies on this: an event left out would go untested and could also
// carry its handlers into the next test.
std::vector<Row> AllNotificationEvents() {
    using E = EventManager;
    return {
        MakeRow("MainMenuManagerEnabled", E::OnMainMenuManagerEnabled, &E::MainMenuManagerEnabled, Fake<Korvanta::MainMenuManager>(0)),
        MakeRow("RacingManagerEnabled", E::OnRacingManagerEnabled, &E::RacingManagerEnabled, Fake<Korvanta::RacingManager>(1)),
        MakeRow("BaseTrackSceneLoaded", E::OnBaseTrackSceneLoaded, &E::BaseTrackSceneLoaded, Fake<Korvanta::BaseTrackManager>(2)),
        MakeRow("AdditiveTrackSceneLoaded", E::OnAdditiveTrackSceneLoaded, &E::AdditiveTrackSceneLoaded, Fake<Korvanta::AdditiveTrackManager>(3)),
        MakeRow("RaceObjectiveCompleted", E::OnRaceObjectiveCompleted, &E::RaceObjectiveCompleted),
        MakeRow("RaceFinish", E::OnRaceFinish, &E::RaceFinish, false, RaceFinishType::FailOutOfBounds),
        MakeRow("GarageManagerEnabled", E::OnGarageManagerEnabled, &E::GarageManagerEnabled, Fake<Korvanta::GarageManager>(4)),
        MakeRow("VehicleSpawnRequest", E::OnVehicleSpawnRequest, &E::VehicleSpawnRequest, Fake<Korvanta::VehicleDatabaseSO>(5)),
        MakeRow("VehicleReleaseRequest", E::OnVehicleReleaseRequest, &E::VehicleReleaseRequest),
        MakeRow("RestartRace", E::OnRestartRace, &E::RestartRace),
        MakeRow("BoosterArea", E::OnBoosterArea, &E::BoosterArea, true),
        MakeRow("JumpArea", E::OnJumpArea, &E::JumpArea),
        MakeRow("VehicleSpawned", E::OnVehicleSpawned, &E::VehicleSpawned, Fake<Korvanta::VehicleManager>(6)),
        MakeRow("NitroUsing", E::OnNitroUsing, &E::NitroUsing, true),
        MakeRow("NitroItemCollected", E::OnNitroItemCollected, &E::NitroItemCollected, 2.5f),
        MakeRow("NextRace", E::OnNextRace, &E::NextRace),
        MakeRow("StartOver", E::OnStartOver, &E::StartOver),
        MakeRow("SkipRace", E::OnSkipRace, &E::SkipRace),
        MakeRow("ChangeCamera", E::OnChangeCamera, &E::ChangeCamera),
        MakeRow("PlayCinematic", E::OnPlayCinematic, &E::PlayCinematic),
        MakeRow("SkipCinematic", E::OnSkipCinematic, &E::SkipCinematic),
        MakeRow("PauseTime", E::OnPauseTime, &E::PauseTime),
        MakeRow("VehicleDamaged", E::OnVehicleDamaged, &E::VehicleDamaged),
        MakeRow("VehicleRepaired", E::OnVehicleRepaired, &E::VehicleRepaired),
        MakeRow("GarageViewShow", E::OnGarageViewShow, &E::GarageViewShow),
        MakeRow("GarageViewHide", E::OnGarageViewHide, &E::GarageViewHide),
        MakeRow("ActivateTrackFinishCamera", E::OnActivateTrackFinishCamera, &E::ActivateTrackFinishCamera),
        MakeRow("PauseGarageCrashSimulation", E::OnPauseGarageCrashSimulation, &E::PauseGarageCrashSimulation),
        MakeRow("PlayGarageCrashSimulation", E::OnPlayGarageCrashSimulation, &E::PlayGarageCrashSimulation),
        MakeRow("LoadingPopupHide", E::OnLoadingPopupHide, &E::LoadingPopupHide),
        MakeRow("CameraUnfollow", E::OnCameraUnfollow, &E::CameraUnfollow, true),
        MakeRow("OutOfBoundaries", E::OnOutOfBoundaries, &E::OutOfBoundaries, 7, true, 3.5f),
        MakeRow("OutOfBoundariesIsActive", E::OnOutOfBoundariesIsActive, &E::OutOfBoundariesIsActive, true),
        MakeRow("VehicleIsStuck", E::OnVehicleIsStuck, &E::VehicleIsStuck),
        MakeRow("ShowInterstitial", E::OnShowInterstitial, &E::ShowInterstitial, InterstitialType::BeforeLevel),
        MakeRow("ShowRewarded", E::OnShowRewarded, &E::ShowRewarded, RewardedType::RespawnRefill),
        MakeRow("RewardedResult", E::OnRewardedResult, &E::RewardedResult, RewardedType::ExtraChance, true),
        MakeRow("AppPlatformInitialized", E::OnAppPlatformInitialized, &E::AppPlatformInitialized),
        MakeRow("RemoteConfigFetch", E::OnRemoteConfigFetch, &E::RemoteConfigFetch, true),
        MakeRow("ShowRaceModeUnlockPopup", E::OnShowRaceModeUnlockPopup, &E::ShowRaceModeUnlockPopup, 2),
        MakeRow("AdCompleted", E::OnAdCompleted, &E::AdCompleted),
        MakeRow("SlowTime", E::OnSlowTime, &E::SlowTime, true),
        MakeRow("SettingsChanged", E::OnSettingsChanged, &E::SettingsChanged, 3),
        MakeRow("RewardedReady", E::OnRewardedReady, &E::RewardedReady),
        MakeRow("ResetVehiclePositionToCheckpoint", E::OnResetVehiclePositionToCheckpoint, &E::ResetVehiclePositionToCheckpoint),
        MakeRow("AdBreak", E::OnAdBreak, &E::AdBreak),
        MakeRow("Respawn", E::OnRespawn, &E::Respawn, true),
        MakeRow("RefreshRespawnCount", E::OnRefreshRespawnCount, &E::RefreshRespawnCount),
        MakeRow("Checkpoint", E::OnCheckpoint, &E::Checkpoint, 11),
    };
}

// The hub's lists are process-wide: every test leaves them empty for the next.
class EventHub : public ::testing::Test {
protected:
    // Handlers often capture locals of the test body, which are gone by now, so a later raise must
    // not find them. The two queries return a value and do not fit the rows, so they are cleared
    // by name.
    void TearDown() override {
        for (Row& row : AllNotificationEvents()) row.clear();
        EventManager::OnIsInterstitialAvailable.Clear();
        EventManager::OnIsRewardedAvailable.Clear();
    }
};

// Records the order in which handlers run.
std::string g_trace;
// Plain functions, because handlers built from the same function compare equal: a test can
// unsubscribe with a newly made CheckpointHandler.
void A(int) { g_trace += 'A'; }
void B(int) { g_trace += 'B'; }
void C(int) { g_trace += 'C'; }
using CheckpointHandler = Engine::Delegate<void(int)>;

TEST_F(EventHub, EveryRaiseReachesOnlyItsOwnListWithItsArguments) {
    std::vector<Row> rows = AllNotificationEvents();
    // 49 rows and two queries make 51, so adding an event to the table means changing this number.
    ASSERT_EQ(rows.size() + 2, 51u);  // with the two queries
    // Sized before attaching, because the handlers keep references to the elements and a later
    // resize could leave them dangling.
    std::vector<int> hits(rows.size()), wrong(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i].attach(hits[i], wrong[i]);

    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].raise();
        for (size_t j = 0; j < rows.size(); ++j) {
            // Counts add up over the loop: after raising row 2, lists 0 to 2 stand at 1 and the
            // rest at 0. A raise that reached a wrong list would show as a 2 or as an early 1.
            EXPECT_EQ(hits[j], j <= i ? 1 : 0) << "raising " << rows[i].name << ", list of " << rows[j].name;
            EXPECT_EQ(wrong[j], 0) << rows[j].name << " got other arguments";
        }
    }
}

TEST_F(EventHub, RaisingWithNoSubscriberDoesNothing) {
    for (Row& row : AllNotificationEvents()) EXPECT_NO_THROW(row.raise()) << row.name;
    // The false here is the answer of an empty list, not of a handler.
    EXPECT_FALSE(EventManager::IsInterstitialAvailable());
    EXPECT_FALSE(EventManager::IsRewardedAvailable());
}

TEST_F(EventHub, HandlersRunInSubscriptionOrderAndDuplicatesRunPerEntry) {
    EventManager::OnCheckpoint += CheckpointHandler(&B);
    EventManager::OnCheckpoint += CheckpointHandler(&A);
    EventManager::OnCheckpoint += CheckpointHandler(&C);
    EventManager::OnCheckpoint += CheckpointHandler(&A);
    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "BACA");

    // One unsubscribe takes the last occurrence only: the first A keeps its place before C.
    EventManager::OnCheckpoint -= CheckpointHandler(&A);
    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "BAC");

    EventManager::OnCheckpoint -= CheckpointHandler(&A);
    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "BC");
}

TEST_F(EventHub, UnsubscribingAnUnknownHandlerLeavesTheListAsItWas) {
    EventManager::OnCheckpoint -= CheckpointHandler(&A);  // from an empty list
    EXPECT_EQ(EventManager::OnCheckpoint.Count(), 0u);

    EventManager::OnCheckpoint += CheckpointHandler(&A);
    EventManager::OnCheckpoint += CheckpointHandler(&B);
    EventManager::OnCheckpoint -= CheckpointHandler(&C);
    // A callable compares equal only to its own copies, never to another lambda doing the same.
    EventManager::OnCheckpoint -= CheckpointHandler([](int) { g_trace += 'A'; });
    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "AB");
    EXPECT_EQ(EventManager::OnCheckpoint.Count(), 2u);
}

// Leaves the hub from inside its own handler, the way a component unsubscribes when it is done,
// and brings C in.
struct OneShot : Engine::Object {
    // A delegate made anew from the same object and method equals the subscribed one, which is how
    // the handler can remove itself.
    void OnCheckpoint(int) {
        g_trace += 'S';
        EventManager::OnCheckpoint -= CheckpointHandler(this, &OneShot::OnCheckpoint);
        EventManager::OnCheckpoint += CheckpointHandler(&C);
    }
};

// A raise walks the list as it was at the start. The first one sees A, S, B; while S runs, the
// list becomes A, B, C, which only the second raise sees.
TEST_F(EventHub, ChangesDuringARaiseCountFromTheNextRaise) {
    OneShot once;
    EventManager::OnCheckpoint += CheckpointHandler(&A);
    EventManager::OnCheckpoint += CheckpointHandler(&once, &OneShot::OnCheckpoint);
    EventManager::OnCheckpoint += CheckpointHandler(&B);

    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "ASB");  // B still runs, C not yet
    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "ABC");
}

struct QueryCase {
    std::vector<bool> answers;  // one handler per answer, subscribed in this order
    bool expected;
};

TEST_F(EventHub, QueriesAnswerTheLastHandlerAfterCallingAll) {
    // The two mixed rows tell the last answer from other ways of combining: "any" would give true
    // for {true, false}, and "all" would give false for {false, true}.
    const QueryCase cases[] = {
        {{}, false},
        {{true}, true},
        {{false}, false},
        {{true, false}, false},
        {{false, true}, true},
    };
    struct Query {
        const char* name;
        Engine::Event<bool()>& list;
        bool (*ask)();
    };
    const Query queries[] = {
        {"IsInterstitialAvailable", EventManager::OnIsInterstitialAvailable, &EventManager::IsInterstitialAvailable},
        {"IsRewardedAvailable", EventManager::OnIsRewardedAvailable, &EventManager::IsRewardedAvailable},
    };
    for (const Query& q : queries) {
        for (const QueryCase& c : cases) {
            // Handlers of the previous case refer to a calls counter that has gone out of scope,
            // and they would also add their answers to this one.
            q.list.Clear();
            int calls = 0;
            for (bool answer : c.answers) {
                q.list += Engine::Delegate<bool()>([answer, &calls] { ++calls; return answer; });
            }
            EXPECT_EQ(q.ask(), c.expected) << q.name << " with " << c.answers.size() << " handlers";
            // No handler is skipped, even though only the last answer counts.
            EXPECT_EQ(calls, static_cast<int>(c.answers.size())) << q.name;
        }
    }
}

TEST_F(EventHub, SubscribesFromManyThreadsAllLand) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 300;
    std::atomic<int> calls{0};
    std::atomic<int> ready{0};
    // Kept for the whole test, since a callable can be unsubscribed only with a copy of the
    // delegate it was subscribed with.
    std::vector<std::vector<Engine::Delegate<void()>>> handlers(kThreads);
    for (auto& list : handlers) {
        for (int i = 0; i < kPerThread; ++i) list.emplace_back([&calls] { calls.fetch_add(1); });
    }

    // Applies work to every handler, one thread per inner list, and returns once the threads are
    // joined, which is why they may capture locals by reference. t is copied because the loop goes
    // on changing it.
    auto runAll = [&](auto work) {
        // Without the reset a second run would find the count already at 8, and no thread would
        // wait for the others.
        ready = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ready.fetch_add(1);
                while (ready.load() < kThreads) std::this_thread::yield();  // start together
                for (auto& h : handlers[t]) work(h);
            });
        }
        for (auto& th : threads) th.join();
    };

    // Raises from another thread meanwhile (as the app platform's worker does) walk whole snapshots;
    // a torn or freed list would show in the sanitizer build.
    std::atomic<bool> stop{false};
    std::atomic<int> raises{0};
    std::thread raiser([&] {
        while (!stop.load()) {
            EventManager::VehicleDamaged();
            raises.fetch_add(1);
        }
    });
    runAll([](const Engine::Delegate<void()>& h) { EventManager::OnVehicleDamaged += h; });
    stop = true;
    raiser.join();
    EXPECT_GT(raises.load(), 0);

    // 8 threads with 300 handlers each make 2400 entries; two subscribes overwriting each other
    // would leave fewer.
    EXPECT_EQ(EventManager::OnVehicleDamaged.Count(), static_cast<size_t>(kThreads * kPerThread));
    // The concurrent raises may already have called some handlers, so counting starts over.
    calls = 0;
    EventManager::VehicleDamaged();
    EXPECT_EQ(calls.load(), kThreads * kPerThread);

    // And unsubscribes racing each other empty the list exactly.
    EventManager::OnVehicleDamaged.Clear();
    runAll([](const Engine::Delegate<void()>& h) { EventManager::OnVehicleDamaged += h; });
    runAll([](const Engine::Delegate<void()>& h) { EventManager::OnVehicleDamaged -= h; });
    EXPECT_EQ(EventManager::OnVehicleDamaged.Count(), 0u);
}

struct Listener : Engine::Object {
    int calls = 0;
    void OnRespawn(bool) { ++calls; }
};

TEST_F(EventHub, HandlerOfADestroyedObjectIsSkippedAndDropped) {
    auto gone = std::make_unique<Listener>();
    Listener kept;
    EventManager::OnRespawn += Engine::Delegate<void(bool)>(gone.get(), &Listener::OnRespawn);
    EventManager::OnRespawn += Engine::Delegate<void(bool)>(&kept, &Listener::OnRespawn);
    EventManager::Respawn(false);
    EXPECT_EQ(gone->calls, 1);

    gone.reset();  // a use-after-free here is what the sanitizer build would catch
    EventManager::Respawn(false);
    // One call per raise: the dead entry in front did not stop the second raise, and the count of
    // 1 below shows that the entry was also removed.
    EXPECT_EQ(kept.calls, 2);
    EXPECT_EQ(EventManager::OnRespawn.Count(), 1u);

    // A handler made from a callable with an owner object is held as weakly.
    auto owner = std::make_unique<Listener>();
    int ownedCalls = 0;
    // The second argument is the owner; the lambda does not touch it, but its lifetime decides
    // whether the handler runs.
    EventManager::OnRespawn += Engine::Delegate<void(bool)>([&ownedCalls](bool) { ++ownedCalls; }, owner.get());
    owner.reset();
    EventManager::Respawn(false);
    EXPECT_EQ(ownedCalls, 0);
    EXPECT_EQ(EventManager::OnRespawn.Count(), 1u);
}

TEST_F(EventHub, ThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
    // Captured by reference, so the subscribed handler can stop throwing without any change to the
    // list.
    bool fail = true;
    EventManager::OnCheckpoint += CheckpointHandler(&A);
    EventManager::OnCheckpoint += CheckpointHandler([&fail](int) {
        g_trace += 'T';
        if (fail) throw std::runtime_error("handler failed");
    });
    EventManager::OnCheckpoint += CheckpointHandler(&B);

    g_trace.clear();
    EXPECT_THROW(EventManager::Checkpoint(1), std::runtime_error);
    EXPECT_EQ(g_trace, "AT");  // B never ran

    // The failure changed nothing in the list.
    fail = false;
    g_trace.clear();
    EventManager::Checkpoint(1);
    EXPECT_EQ(g_trace, "ATB");

    // A query passes the exception on too, instead of answering false.
    EventManager::OnIsRewardedAvailable += Engine::Delegate<bool()>([]() -> bool { throw std::logic_error("query failed"); });
    EXPECT_THROW(EventManager::IsRewardedAvailable(), std::logic_error);
}

}  // namespace
