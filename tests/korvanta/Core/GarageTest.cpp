/*
 * Runs the garage showroom on the test engine, from a vehicle's arrival through crash and repair
 * to the next crash, and judges it by which objects exist. SetUp puts templates, floor and
 * selected index in place, MakeGarage wires a garage, and Init or a spawn request sets a vehicle
 * on its way. From there control passes through EventManager's static events and the frames the
 * harness steps, so a test raises an event, steps, then looks. Cars are told apart by object name,
 * crashers by their mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/BaseSceneController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "orvik/GamePlay/VehicleComponents/VehicleVFX.h"

namespace {

using namespace Korvanta;
using Engine::SceneObject;
using Engine::Vector3;

const Vector3 Stand{2, 0.5f, 3};  // metres, the vehicle's place: its box rests on the floor there

// Marks what a crasher template made, and which one.
struct CrasherMark : Engine::Component {
    // -1 is no crasher's number, so a mark that no template has filled in cannot pass for crasher
    // 0.
    int which = -1;
};

// A plain car for the showroom: a box body on the floor with the game's vehicle manager, a damage
// controller, its effects and one detachable panel, built under every vehicle key of the content so that the
// content's vehicle list spawns it.
void BuildShowroomCar(SceneObject& root) {
    root.AddComponent<Engine::BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
    auto* body = SceneObject::Create("Body", root.GetTransform());
    body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({1.8f, 1.0f, 4.0f}, 2));
    body->AddComponent<Engine::MeshRenderer>();
    root.AddComponent<Engine::Rigidbody>()->SetMass(1000);
    auto* car = root.AddComponent<Orvik::CarController>();
    car->Gearbox.GearsRatio = {3};
    auto* damage = root.AddComponent<Orvik::VehicleDamageController>();
    auto* panel = SceneObject::Create("Door", root.GetTransform())->AddComponent<Orvik::DetachableObject>();
    panel->LooseForce = -1;  // never by damage here
    SceneObject::Create("VFX", root.GetTransform())->AddComponent<Orvik::VehicleVFX>();
    auto* manager = root.AddComponent<VehicleManager>();
    manager->carController = car;
    manager->vehicleDamageController = damage;
    manager->detachableObjects.emplace_back(panel);
}

class Garage : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterAll();
        AllVehiclesHolderSO::Instance()->SetToDefaultValues();  // what the load at start-up does
        // One builder serves all the keys, so the cars are alike and only the object's name tells
        // which vehicle was spawned.
        for (const auto& vehicle : Vehicles()) Engine::Templates::Register(vehicle->AssetReference().RuntimeKey(), BuildShowroomCar);
        // Three templates bound MakeGarage's crasherCount: a count of 4 would list a key that
        // nothing here registers.
        for (int i = 0; i < 3; ++i) {
            Engine::Templates::Register(CrasherKey(i), [i](SceneObject& root) { root.AddComponent<CrasherMark>()->which = i; });
        }
        Engine::SceneObject::Create("Runner")->AddComponent<Helper::CoroutineHelper>()->Init();
        auto* floor = SceneObject::Create("Floor");
        // The box is 2 m thick and centred at y = -1, so its top lies at y = 0. A car body 1 m
        // high with its middle at Stand's 0.5 spans 0 to 1 and just touches it.
        floor->GetTransform()->SetPosition({0, -1, 0});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({100, 2, 100});
        GlobalVariablesHolderSO::Instance()->SetSelectedVehicleId(0);
    }

    static std::string CrasherKey(int i) { return "GarageTest_Crasher" + std::to_string(i); }
    static const std::vector<Engine::Ref<VehicleDatabaseSO>>& Vehicles() { return AllVehiclesHolderSO::Instance()->VehicleDatabases(); }
    // The index is not checked. The tests go up to 5, so the content has to list at least six
    // vehicles.
    static VehicleDatabaseSO* Vehicle(int i) { return Vehicles()[static_cast<size_t>(i)].Get(); }

    // The garage scene as content builds it: the stand's place, the crash manager, the base scene
    // and the root, woken together.
    GarageManager* MakeGarage(int crasherCount = 1) {
        auto* root = SceneObject::Create("GarageManager");
        // Inactive while it is put together, so that no component wakes before its links are set.
        root->SetActive(false);
        auto* place = SceneObject::Create("Vehicle Place", root->GetTransform());
        place->GetTransform()->SetPosition(Stand);
        crash = SceneObject::Create("Garage Crash Manager", root->GetTransform())->AddComponent<GarageCrashManager>();
        for (int i = 0; i < crasherCount; ++i) crash->crashers.push_back(CrasherKey(i));
        auto* scene = SceneObject::Create("Base Scene", root->GetTransform())->AddComponent<BaseSceneController>();
        garage = root->AddComponent<GarageManager>();
        garage->spawnPoint = place->GetTransform();
        garage->garageCrashManager = crash;
        garage->baseSceneController = scene;
        root->SetActive(true);
        return garage;
    }

    // Every vehicle object, shown or on its way out.
    static std::vector<VehicleManager*> ShownVehicles() { return Engine::FindObjectsOfType<VehicleManager>(true); }
    static int Crashers() { return static_cast<int>(Engine::FindObjectsOfType<CrasherMark>(true).size()); }
    // Null for no vehicle and also for two or more. NameOf turns that into "none", so a leftover
    // shows up as a failed comparison.
    static VehicleManager* OnlyVehicle() {
        const auto all = ShownVehicles();
        return all.size() == 1 ? all.front() : nullptr;
    }

    // Frames until `done` holds; false after `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 2.0) {
        // The deadline is in game time, so the result does not hang on how fast the machine runs.
        // The condition is first looked at after one step, so even something already true costs a
        // frame.
        const double end = Engine::Time::GameTimeAsDouble() + seconds;
        while (Engine::Time::GameTimeAsDouble() < end) {
            harness.Step();
            if (done()) return true;
        }
        return false;
    }

    // Steps `seconds`, watching every frame: at most one vehicle and one crasher at any time; how
    // many crashers were made meanwhile.
    int WatchCrashes(double seconds) {
        int made = 0;
        // Starts empty, so a crasher that already stands there is counted in the first frame as
        // well. Callers rely on this: a result of 1 can mean that no new one came.
        std::vector<Engine::Ref<CrasherMark>> seen;
        const double end = Engine::Time::GameTimeAsDouble() + seconds;
        while (Engine::Time::GameTimeAsDouble() < end) {
            harness.Step();
            // Checked after each frame because two cars may overlap only briefly, which a check at
            // the end would miss. EXPECT lets the watch go on and still return its count.
            EXPECT_LE(ShownVehicles().size(), 1u) << "at " << Engine::Time::GameTime();
            EXPECT_LE(Crashers(), 1) << "at " << Engine::Time::GameTime();
            for (CrasherMark* c : Engine::FindObjectsOfType<CrasherMark>(true)) {
                if (std::find(seen.begin(), seen.end(), Engine::Ref<CrasherMark>(c)) == seen.end()) {
                    seen.emplace_back(c);
                    ++made;
                }
            }
        }
        return made;
    }

    static std::string NameOf(const VehicleManager* vehicle) { return vehicle ? vehicle->GetSceneObject()->GetName() : "none"; }
    static std::string KeyOf(int i) { return Vehicle(i)->AssetReference().RuntimeKey(); }

    Engine::Testing::Harness harness;
    GarageManager* garage = nullptr;
    GarageCrashManager* crash = nullptr;
};

TEST_F(Garage, TheSelectedVehicleComesToTheStandIsCrashedAtOnceRepairedAfterTenSecondsAndCrashedAgainThreeLater) {
    // An index past the end falls back to entry 0, not to the last entry, and logs no error, as
    // the check at the end of the test shows.
    GlobalVariablesHolderSO::Instance()->SetSelectedVehicleId(99);  // a save from a longer list
    Engine::Testing::LogCapture log;
    MakeGarage()->Init();
    EXPECT_TRUE(garage->IsVehicleInFlight());
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    VehicleManager* shown = OnlyVehicle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(NameOf(shown), KeyOf(0)) << "the selected index is brought into the list";
    EXPECT_EQ(garage->InstantiatedVehicle(), shown->GetSceneObject());
    EXPECT_EQ(shown->GetTransform()->Position(), Stand);
    EXPECT_FALSE(shown->VehicleDamageController()->SmoothMeshRestore) << "showroom repairs are instant";
    EXPECT_EQ(Engine::FindObjectOfType<CrasherMark>()->GetTransform()->Position(), Stand);
    EXPECT_EQ(GlobalVariablesHolderSO::Instance()->CurrentSceneBaseName(), Common::BaseSceneName::Showroom);
    const double crashedAt = Engine::Time::GameTimeAsDouble();

    // The crasher knocks the car about.
    Engine::Rigidbody* body = shown->CarController()->RB();
    // Moved and given speed, so that the repair has both a position and a velocity to undo. With
    // the car left at rest on the stand, the two checks after the repair would prove nothing.
    shown->GetTransform()->SetPosition(Stand + Vector3{3, 0, 0});
    body->SetVelocity({4, 0, 0});
    int repairs = 0;
    const Engine::Delegate<void()> countRepair([&repairs] { ++repairs; });
    EventManager::OnVehicleRepaired += countRepair;
    // The limit of 11 s leaves one second beyond the ten of the crash. The crasher goes away with
    // the repair, so a count of 0 marks that moment.
    ASSERT_TRUE(StepUntil([] { return Crashers() == 0; }, 11));
    EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - crashedAt, GarageCrashManager::CrashSeconds, 0.05);
    EXPECT_EQ(repairs, 1);
    harness.Step();  // back on the stand at the end of the frame of the repair
    EXPECT_LT((shown->GetTransform()->Position() - Stand).Magnitude(), 0.05f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.5f);

    const double repairedAt = Engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }, 4));
    EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - repairedAt, GarageCrashManager::OnStandSeconds, 0.05);
    EXPECT_EQ(OnlyVehicle(), shown) << "the same vehicle, crashed again";
    EventManager::OnVehicleRepaired -= countRepair;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(Garage, ARepairFromElsewherePutsTheVehicleBackAndTheLoopGoesOnFromThereWithoutASecondOne) {
    MakeGarage()->Init();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    harness.StepSeconds(4);
    VehicleManager* shown = OnlyVehicle();
    ASSERT_NE(shown, nullptr);
    const Engine::Ref<CrasherMark> first(Engine::FindObjectOfType<CrasherMark>());
    shown->GetTransform()->SetPosition(Stand + Vector3{0, 0, 5});
    int repairs = 0;
    const Engine::Delegate<void()> countRepair([&repairs] { ++repairs; });
    EventManager::OnVehicleRepaired += countRepair;
    shown->CarController()->RestoreVehicle();  // a repair from anywhere else
    const double repairedAt = Engine::Time::GameTimeAsDouble();
    harness.Step();
    EXPECT_LT((shown->GetTransform()->Position() - Stand).Magnitude(), 0.05f) << "back on the stand";

    // The first crasher stays through the outside repair and goes when the next crash starts three
    // seconds later. The count is 1 before and after, so only the Ref, false once its object is
    // destroyed, shows the swap.
    ASSERT_TRUE(StepUntil([&first] { return !first; }, 4));
    EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - repairedAt, GarageCrashManager::OnStandSeconds, 0.05);
    EXPECT_EQ(Crashers(), 1) << "the next crasher took the place of the first";
    // Past the moment the first crasher's own repair was due: it went with its loop.
    EXPECT_EQ(WatchCrashes(6.5), 1);
    EXPECT_EQ(repairs, 1);
    // The next repair is due 13 s after the outside one, 3 s on the stand plus 10 s of crash. The
    // watch ended at about 9.5 s, so some 3.5 s of the 5 s allowed are used.
    ASSERT_TRUE(StepUntil([&repairs] { return repairs == 2; }, 5));
    EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - repairedAt, GarageCrashManager::OnStandSeconds + GarageCrashManager::CrashSeconds, 0.05);
    EventManager::OnVehicleRepaired -= countRepair;
}

// What the garage view raises as the player taps: its show pauses the crashes and shows the
// picked vehicle, each pick asks for a vehicle, its hide plays the crashes again.
TEST_F(Garage, QuickTapsLeaveOneVehicleTheLastPickedAndOneCrashLoop) {
    struct Case {
        const char* what;
        bool settleFirst;  // the first vehicle has arrived before the taps
        std::function<void()> taps;
        int expected;      // vehicle index on the stand
    };
    using E = EventManager;
    const Case cases[] = {
        {"two picks in one frame with the view open", true,
         [] {
             E::PauseGarageCrashSimulation();
             E::VehicleSpawnRequest(Vehicle(1));
             E::VehicleSpawnRequest(Vehicle(2));
             E::PlayGarageCrashSimulation();
         },
         2},
        {"a pick and leaving the garage at once", true,
         [] {
             E::PauseGarageCrashSimulation();
             E::VehicleSpawnRequest(Vehicle(3));
             E::PlayGarageCrashSimulation();
         },
         3},
        {"the view opened while the first vehicle is still on its way", false,
         [] {
             E::PauseGarageCrashSimulation();
             E::VehicleSpawnRequest(Vehicle(4));
             E::PlayGarageCrashSimulation();
         },
         4},
        {"picks with the show running", true,
         [] {
             E::VehicleSpawnRequest(Vehicle(1));
             E::VehicleSpawnRequest(Vehicle(5));
         },
         5},
        {"the view closed twice", true,
         [] {
             E::PlayGarageCrashSimulation();
             E::PlayGarageCrashSimulation();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Only its construction and end matter here: StepUntil and WatchCrashes go on stepping
            // through the fixture's harness. SetUp runs again to put the templates, the runner and
            // the floor into the new engine.
            Engine::Testing::Harness inner;  // a fresh engine per case
            SetUp();
            MakeGarage()->Init();
            if (c.settleFirst) {
                ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
            }
            // With a settled vehicle a crasher is already there, so finding one is not proof
            // enough: it must be one that was not there before the taps. In the unsettled case
            // this list is empty and the first crasher to come counts.
            std::vector<Engine::Ref<CrasherMark>> before;
            for (CrasherMark* m : Engine::FindObjectsOfType<CrasherMark>(true)) before.emplace_back(m);
            c.taps();
            // The loop that runs now has made its crasher, and it is the only one.
            ASSERT_TRUE(StepUntil([&before] {
                const auto now = Engine::FindObjectsOfType<CrasherMark>(true);
                return now.size() == 1 && std::find(before.begin(), before.end(), Engine::Ref<CrasherMark>(now.front())) == before.end();
            }));
            EXPECT_EQ(NameOf(OnlyVehicle()), KeyOf(c.expected));
            int repairs = 0;
            const Engine::Delegate<void()> countRepair([&repairs] { ++repairs; });
            EventManager::OnVehicleRepaired += countRepair;
            const double cycle = GarageCrashManager::CrashSeconds + GarageCrashManager::OnStandSeconds;
            // Two cycles are 26 s and the watch stops at 25.8. The crasher already there counts at
            // 0 s, the next comes at 13 s and a third would come at 26 s; the repairs fall at 10 s
            // and 23 s. Without the 0.2 s taken off, the third crasher could slip into the last
            // frame.
            EXPECT_EQ(WatchCrashes(2 * cycle - 0.2), 2) << "one loop: one crasher per thirteen seconds";
            EXPECT_EQ(repairs, 2);
            EventManager::OnVehicleRepaired -= countRepair;
            EXPECT_EQ(NameOf(OnlyVehicle()), KeyOf(c.expected));
        }
    }
}

TEST_F(Garage, APickAtAnyMomentOfTheLastOnesLoadReplacesItWithoutALeftover) {
    for (int framesBetween = 0; framesBetween < 6; ++framesBetween) {
        SCOPED_TRACE(framesBetween);
        Engine::Testing::Harness inner;
        SetUp();
        // Init is left out, so vehicle 0 is not asked for and the two picks are the only loads.
        // The garage hears requests from the moment it is woken.
        MakeGarage();
        EventManager::PauseGarageCrashSimulation();  // the view is open
        EventManager::VehicleSpawnRequest(Vehicle(1));
        harness.Step(framesBetween);
        EventManager::VehicleSpawnRequest(Vehicle(2));
        // Time for a late first load to turn up beside the second vehicle, if it had not been
        // dropped.
        harness.StepSeconds(1);
        ASSERT_EQ(ShownVehicles().size(), 1u);
        EXPECT_EQ(NameOf(OnlyVehicle()), KeyOf(2));
        EXPECT_EQ(garage->InstantiatedVehicle(), OnlyVehicle()->GetSceneObject());
    }
}

TEST_F(Garage, WhileTheViewIsOpenNothingCrashesAndClosingItCrashesTheVehicleOnTheStand) {
    const size_t spawnListeners = EventManager::OnVehicleSpawned.Count();
    const size_t repairListeners = EventManager::OnVehicleRepaired.Count();
    MakeGarage()->Init();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    EventManager::PlayGarageCrashSimulation();  // closed without having opened: it listens once all the same
    harness.Step(2);
    EXPECT_EQ(EventManager::OnVehicleSpawned.Count(), spawnListeners + 1);
    EXPECT_EQ(EventManager::OnVehicleRepaired.Count(), repairListeners + 1);
    VehicleManager* first = OnlyVehicle();
    ASSERT_NE(first, nullptr);
    // A panel came off in the crash and lies on the floor.
    Engine::Ref<Orvik::DetachableObject> panel = first->DetachableObjects().front();
    // Without a parent it no longer goes when the car's object is destroyed, so the garage has to
    // remove it separately. The Ref shows whether it did.
    panel->GetTransform()->SetParent(nullptr);
    // Its effects (skid marks, say) hang apart from it.
    Engine::Ref<Engine::Transform> effects = first->GetComponentInChildren<Orvik::VehicleVFX>()->ParentForEffects;
    ASSERT_TRUE(effects);

    EventManager::PauseGarageCrashSimulation();
    harness.Step();
    EXPECT_EQ(EventManager::OnVehicleSpawned.Count(), spawnListeners);
    EXPECT_EQ(EventManager::OnVehicleRepaired.Count(), repairListeners);
    EXPECT_FALSE(crash->Enabled());
    EXPECT_EQ(Crashers(), 0);
    EXPECT_TRUE(ShownVehicles().empty());
    EXPECT_FALSE(panel) << "loose parts go with their vehicle";
    EXPECT_FALSE(effects) << "and so do its effects";

    EventManager::VehicleSpawnRequest(Vehicle(2));
    ASSERT_TRUE(StepUntil([] { return !ShownVehicles().empty(); }));
    Engine::Ref<VehicleManager> picked(OnlyVehicle());
    EXPECT_EQ(NameOf(picked.Get()), KeyOf(2));
    // 5 s is longer than the 3 s a repaired vehicle stands before its next crash, so a loop left
    // running would have shown itself.
    EXPECT_EQ(WatchCrashes(5), 0) << "the view is open";

    EventManager::PlayGarageCrashSimulation();
    // 0.2 s is far below the 3 s stand time: closing the view crashes the vehicle at once.
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }, 0.2));
    EXPECT_EQ(OnlyVehicle(), picked.Get()) << "the vehicle on the stand, not a new one";
}

TEST_F(Garage, EveryCrasherComesUpAndWithOneItIsAlwaysThatOne) {
    struct Case {
        int crashers, crashes;
    };
    for (const Case c : {Case{3, 18}, Case{1, 4}}) {
        SCOPED_TRACE(c.crashers);
        Engine::Testing::Harness inner;
        SetUp();
        // A set seed makes the draws repeatable, so the counts below cannot fail now and then by
        // bad luck.
        Engine::Random::InitState(7);
        MakeGarage(c.crashers)->Init();
        std::vector<int> chosen(static_cast<size_t>(c.crashers), 0);
        for (int i = 0; i < c.crashes; ++i) {
            ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }, 14));
            const int which = Engine::FindObjectOfType<CrasherMark>(true)->which;
            EXPECT_EQ(which, crash->Index());
            ++chosen[static_cast<size_t>(which)];
            ASSERT_TRUE(StepUntil([] { return Crashers() == 0; }, 11));
        }
        // A third of an even share, in whole numbers: 18 crashes over 3 crashers make 6 each, so
        // at least 2; 4 over 1 make 4, so at least 1.
        for (int n : chosen) EXPECT_GE(n, c.crashes / c.crashers / 3) << "each crasher comes up";
    }
}

TEST_F(Garage, ContentFaultsAreOneErrorLineAndTheShowroomStillShowsWhatItCan) {
    {
        SCOPED_TRACE("no crashers");
        Engine::Testing::LogCapture log;
        MakeGarage(0)->Init();
        ASSERT_TRUE(StepUntil([] { return !ShownVehicles().empty(); }));
        harness.StepSeconds(12);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "has no crashers"), 1);
        EXPECT_EQ(ShownVehicles().size(), 1u) << "the vehicle still stands there";
    }
    {
        SCOPED_TRACE("no vehicle to show, nothing to take away");
        Engine::Testing::LogCapture log;
        // Goes on with the garage of the block above. The first call takes its vehicle away, the
        // second finds none and has to do nothing.
        garage->ReleaseVehicle();
        garage->ReleaseVehicle();
        harness.Step();
        EXPECT_TRUE(ShownVehicles().empty());
        garage->SpawnVehicle(nullptr);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, "no vehicle to show"), 1);
        EXPECT_FALSE(garage->IsVehicleInFlight());
    }
}

TEST_F(Garage, AVehicleDestroyedBehindTheGaragesBackIsReplacedOnTheNextShow) {
    MakeGarage()->Init();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    // Destroyed directly, not through the garage, while the crash loop is still waiting for its
    // repair.
    Engine::Destroy(OnlyVehicle()->GetSceneObject());
    harness.StepSeconds(11);  // its repair finds no vehicle: the loop ends there
    EXPECT_TRUE(ShownVehicles().empty());
    EXPECT_FALSE(crash->IsCrashLoopRunning());
    EventManager::PlayGarageCrashSimulation();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    EXPECT_EQ(ShownVehicles().size(), 1u);
}

TEST_F(Garage, LeavingTheGarageSceneTakesTheVehicleAndTheCrasherAndStopsListening) {
    MakeGarage()->Init();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    // The crash manager and the base scene are children of this object and go with it. Once the
    // frame has been stepped, the fixture's garage and crash pointers must not be used.
    Engine::Destroy(garage->GetSceneObject());  // what the single-mode load of a race does to the scene
    harness.Step(2);
    EXPECT_TRUE(ShownVehicles().empty());
    EXPECT_EQ(Crashers(), 0);
    // The events are static and outlive the scene, so a listener left behind would still be called
    // here.
    EventManager::VehicleSpawnRequest(Vehicle(1));
    EventManager::PlayGarageCrashSimulation();
    harness.Step(5);
    EXPECT_TRUE(ShownVehicles().empty()) << "nothing of the garage answers any more";
}

}  // namespace
