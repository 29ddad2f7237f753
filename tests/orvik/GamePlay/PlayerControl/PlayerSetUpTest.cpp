/*
 * Drives the player set-up through stepped scenes: a PlayerController binding and releasing cars,
 * and a GameController clearing the ground, spawning the car and handing it to the player. The
 * fixture builds the pieces, the harness advances time, and results are read from public state,
 * captured log lines and one list that the recording parts write to. Much of the work finishes
 * only in a later step, so tests create objects, step, and then check. Objects that may vanish on
 * the way are watched through Engine::Ref instead of raw pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Vector3;
using Orvik::CarController;
using Orvik::GameController;
using Orvik::InitializePlayer;
using Orvik::PlayerController;

// A per-player component that writes down what it is asked to do, into one log shared by a test.
class RecordingPart : public InitializePlayer {
public:
    // Points at a list owned by the fixture. It has no null check, so it must be set before the
    // first bind or unbind.
    std::vector<std::string>* log = nullptr;
    // The base class does the real binding and its result is passed on. The entry is written
    // whatever that result is, so "bound" in the list proves the call, not its success.
    bool Initialize(Orvik::VehicleController* vehicle) override {
        const bool ok = InitializePlayer::Initialize(vehicle);
        log->push_back(GetSceneObject()->GetName() + " bound");
        return ok;
    }
    void Uninitialize() override {
        InitializePlayer::Uninitialize();
        log->push_back(GetSceneObject()->GetName() + " unbound");
    }
};

class PlayerSetUp : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }

    // Gives null both when nothing was instantiated and when the root carries no CarController.
    static CarController* SpawnCar(const std::string& id, const Vector3& at) {
        SceneObject* root = Engine::Instantiate(Content::VehicleTemplateKey(id), at);
        return root ? root->GetComponent<CarController>() : nullptr;
    }

    // A player with two recording parts in its list.
    PlayerController* MakePlayer() {
        auto* o = SceneObject::Create("Player");
        auto* player = o->AddComponent<PlayerController>();
        // The order of these names becomes the order of InitializeObjects, which the exact list
        // comparisons in the tests depend on.
        for (const char* name : {"Input", "Camera"}) {
            auto* part = SceneObject::Create(name, o->GetTransform())->AddComponent<RecordingPart>();
            // Both parts write to the same list, so the order between them shows as well as the
            // order within each.
            part->log = &calls;
            player->InitializeObjects.emplace_back(part);
        }
        return player;
    }

    // The shared active-race asset reached as the game reaches it, through the reference manager.
    Korvanta::ActiveRaceHolderSO* ActiveRace() {
        auto* active = Engine::Resources::Load<Korvanta::ActiveRaceHolderSO>("ActiveRaceHolderSO");
        auto* refs = SceneObject::Create("References")->AddComponent<Korvanta::ReferenceManager>();
        // The holder is set before Init, so the manager already has it when it initializes.
        refs->SetActiveRaceHolder(active);
        refs->Init();
        return active;
    }

    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture logs;
    std::vector<std::string> calls;
};

TEST_F(PlayerSetUp, BindingMarksTheVehicleAndBindsThePartsInListOrder) {
    CarController* first = SpawnCar("hatch", {0, 1, 0});
    CarController* second = SpawnCar("saloon", {10, 1, 0});
    PlayerController* player = MakePlayer();
    // No TargetVehicle is set, so this step binds nothing and the list holds only what the
    // explicit Initialize below adds.
    harness.Step();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(player->Initialize(first));
    EXPECT_EQ(player->Vehicle(), first);
    EXPECT_EQ(player->Car(), first);
    EXPECT_TRUE(first->IsPlayerVehicle);
    EXPECT_EQ(calls, (std::vector<std::string>{"Input bound", "Camera bound"}));

    first->StartEngine();
    harness.StepSeconds(1);
    ASSERT_TRUE(first->EngineIsOn);
    // Dropping the first two entries leaves exactly the four that the change of car produces.
    calls.clear();
    // The old car is let go (engine off, no longer the player's) before the new one is bound.
    ASSERT_TRUE(player->Initialize(second));
    EXPECT_FALSE(first->EngineIsOn);
    EXPECT_EQ(first->EngineRPM, 0.0f);
    EXPECT_FALSE(first->IsPlayerVehicle);
    EXPECT_TRUE(second->IsPlayerVehicle);
    // Both parts are unbound before either is bound again, and unbinding runs in list order too,
    // not in reverse.
    EXPECT_EQ(calls, (std::vector<std::string>{"Input unbound", "Camera unbound", "Input bound", "Camera bound"}));
}

// A null vehicle is refused with false and one error, the parts are never called, and the player
// is gone after the following step.
TEST_F(PlayerSetUp, APlayerWithNoVehicleToBindRemovesItself) {
    PlayerController* player = MakePlayer();
    // Taken while the player is alive. The reference turns false once the player is destroyed,
    // when the raw pointer may no longer be read.
    Engine::Ref<PlayerController> ref(player);
    harness.Step();
    EXPECT_FALSE(player->Initialize(nullptr));
    EXPECT_EQ(logs.Count(LogLevel::Error, "Error initialize player: Car is null"), 1);
    EXPECT_TRUE(calls.empty());
    harness.Step();
    EXPECT_FALSE(ref);
}

TEST_F(PlayerSetUp, ADestroyedPlayerLeavesItsVehicleUnmarked) {
    CarController* car = SpawnCar("hatch", {0, 1, 0});
    PlayerController* player = MakePlayer();
    harness.Step();
    player->Initialize(car);
    // Only the player's object is destroyed. The car is a separate root, so its pointer is still
    // good for the check after the step.
    Engine::Destroy(player->GetSceneObject());
    harness.Step();
    EXPECT_FALSE(car->IsPlayerVehicle);
}

TEST_F(PlayerSetUp, OnlyAVehicleEnteredOnFootCanBeLeft) {
    CarController* car = SpawnCar("hatch", {0, 1, 0});
    PlayerController* player = MakePlayer();
    std::vector<CarController*> left;
    // The handler keeps a reference to the local list, which receives the car that was left.
    player->OnExitAction += Engine::Delegate<void(CarController*)>([&](CarController* c) { left.push_back(c); });
    harness.Step();
    player->Initialize(car);  // the race spawner's way
    // After a plain Initialize the exit request does nothing: no event is raised and the car stays
    // bound.
    player->ExitFromCar();
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(player->Vehicle(), car);

    // Entering the car that is already bound is enough to make it leavable, with no release in
    // between.
    player->EnterInCar(car);
    EXPECT_TRUE(player->CanExitFromCar());
    player->ExitFromCar();
    EXPECT_EQ(left, std::vector<CarController*>{car});
    EXPECT_FALSE(player->IsInitialized());
    EXPECT_FALSE(car->IsPlayerVehicle);
}

TEST_F(PlayerSetUp, ATargetVehicleIsBoundWhenThePlayerStarts) {
    CarController* car = SpawnCar("hatch", {0, 1, 0});
    auto* o = SceneObject::Create("Player");
    // Kept inactive while the component is added, so that TargetVehicle is already filled in when
    // the player wakes. Nothing here calls Initialize by hand.
    o->SetActive(false);
    auto* player = o->AddComponent<PlayerController>();
    player->TargetVehicle = car;
    o->SetActive(true);
    harness.Step();
    EXPECT_EQ(player->Vehicle(), car);
    EXPECT_TRUE(car->IsPlayerVehicle);
}

TEST_F(PlayerSetUp, TheFirstLiveGameControllerIsTheInstance) {
    auto* first = SceneObject::Create("Game 1")->AddComponent<GameController>();
    auto* second = SceneObject::Create("Game 2")->AddComponent<GameController>();
    // AwakeInit is called by hand to fix the order: the first call claims the instance and the
    // second does not displace it.
    first->AwakeInit();
    second->AwakeInit();
    EXPECT_EQ(GameController::Instance(), first);
    Engine::Destroy(first->GetSceneObject());
    harness.Step();
    EXPECT_EQ(GameController::Instance(), nullptr) << "a destroyed controller is not kept";
    // The survivor does not move up by itself. Instance stays null until its AwakeInit runs again.
    second->AwakeInit();
    EXPECT_EQ(GameController::Instance(), second);
}

// The spawn as a base track scene runs it: the active race's vehicle at the start point, held
// still for half a second of game time, then bound to the scene's player.
TEST_F(PlayerSetUp, TheChosenVehicleIsSpawnedAtTheStartPointHeldThenBound) {
    ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/saloon"));
    auto* start = SceneObject::Create("Start Point")->GetTransform();
    // A turn of 90 degrees differs from the default of 0, so the check below shows that the
    // rotation is taken over along with the position.
    start->SetPositionAndRotation({5, 2, 40}, Engine::Quaternion::Euler(0, 90, 0));
    PlayerController* player = MakePlayer();
    auto* game = SceneObject::Create("Game")->AddComponent<GameController>();
    game->AwakeInit();
    game->Init(start);
    // Init returns before the car exists, so the scene is stepped until it appears. The assertion
    // ends the test if it never does, before the pointer is used.
    ASSERT_TRUE(harness.StepUntil([&] { return game->PlayerCar1() != nullptr; }, 10));
    CarController* car = game->PlayerCar1();
    const std::string name = car->GetSceneObject()->GetName();
    EXPECT_NE(name.find("saloon"), std::string::npos) << name;
    EXPECT_EQ(car->GetTransform()->Position(), Vector3(5, 2, 40));
    EXPECT_NEAR(car->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(car->RB()->IsKinematic());
    // The player was never handed to the controller, which found it in the scene.
    EXPECT_EQ(game->Player1(), player);
    EXPECT_EQ(player->Vehicle(), car);
    EXPECT_EQ(player->GetSceneObject()->GetName(), "PlayerController_" + name);
    EXPECT_EQ(logs.Count(LogLevel::Info, "Player for " + name + " is initialized"), 1);

    // A pause stretches the hold: it counts game time.
    Engine::Time::SetTimeScale(0);
    // With the time scale at 0 this second adds nothing to the hold, although it is twice as long
    // as the hold itself.
    harness.StepSeconds(1);
    EXPECT_TRUE(car->RB()->IsKinematic());
    Engine::Time::SetTimeScale(1);
    harness.StepSeconds(0.4);
    EXPECT_TRUE(car->RB()->IsKinematic());
    // 0.4 s left the car held. Another 0.15 s makes 0.55 s of game time, just past the half
    // second.
    harness.StepSeconds(0.15);
    EXPECT_FALSE(car->RB()->IsKinematic());
}

TEST_F(PlayerSetUp, OnlyPartsThatCameOffAreClearedBeforeTheSpawn) {
    CarController* standing = SpawnCar("hatch", {20, 1, 0});
    harness.Step();
    auto parts = standing->GetComponentsInChildren<Orvik::DetachableObject>();
    ASSERT_GE(parts.size(), 2u);
    // Taken before the clearing, because one of the two objects will be destroyed and its raw
    // pointer must not be read afterwards.
    Engine::Ref<SceneObject> off(parts[0]->GetSceneObject()), loose(parts[1]->GetSceneObject());
    parts[0]->SetAsLoose();
    // The break is reported by a direct call, so no physics joint has to be overloaded. This call
    // is what makes the part detached; SetAsLoose alone does not get it cleared.
    parts[0]->OnJointBreak(0);  // torn off
    parts[1]->SetAsLoose();     // hanging on its hinge
    ASSERT_TRUE(parts[0]->IsDetached());
    auto* start = SceneObject::Create("Start Point")->GetTransform();
    auto* game = SceneObject::Create("Game")->AddComponent<GameController>();
    game->Init(start);
    harness.Step();
    EXPECT_FALSE(off);
    EXPECT_TRUE(loose);
    // Only the size of the old list is used here, since its first pointer no longer leads to a
    // live part.
    EXPECT_EQ(standing->GetComponentsInChildren<Orvik::DetachableObject>().size(), parts.size() - 1);
}

// No vehicle named by the race: the selected one (read within the vehicle list) comes, and with no
// player in the scenes it stands there undriven.
TEST_F(PlayerSetUp, WithoutARaceVehicleTheSelectedOneComesAndWaitsForAPlayer) {
    ActiveRace()->SetVehicle(nullptr);
    Korvanta::AllVehiclesHolderSO::Instance()->SetToDefaultValues();  // what the load at start-up does
    // With the list at its defaults, an id of 42 brings the hatch, as the name check below shows.
    Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedVehicleId(42);
    auto* start = SceneObject::Create("Start Point")->GetTransform();
    auto* game = SceneObject::Create("Game")->AddComponent<GameController>();
    game->Init(start);
    ASSERT_TRUE(harness.StepUntil([&] { return game->PlayerCar1() != nullptr; }, 10));
    EXPECT_NE(game->PlayerCar1()->GetSceneObject()->GetName().find("hatch"), std::string::npos) << "the first vehicle";
    EXPECT_EQ(game->Player1(), nullptr);
    EXPECT_FALSE(game->PlayerCar1()->IsPlayerVehicle);
}

TEST_F(PlayerSetUp, DisablingTheControllerReleasesItsVehicleAndRestartGoesThroughTheSceneFlow) {
    ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/hatch"));
    auto* start = SceneObject::Create("Start Point")->GetTransform();
    auto* game = SceneObject::Create("Game")->AddComponent<GameController>();
    game->Init(start);
    ASSERT_TRUE(harness.StepUntil([&] { return game->PlayerCar1() != nullptr; }, 10));
    // Disabling the controller destroys the car at the next step, so it is watched through a
    // reference.
    Engine::Ref<CarController> car(game->PlayerCar1());
    game->SetEnabled(false);
    harness.Step();
    EXPECT_FALSE(car);

    int restarts = 0;
    // Kept in a named variable because the same delegate has to be handed back for removal. The
    // event is static and outlives this test, while the delegate refers to a local counter.
    Engine::Delegate<void()> count([&] { ++restarts; });
    Korvanta::EventManager::OnRestartRace += count;
    // The controller is still disabled here, and the restart request raises the event all the
    // same.
    game->RestartScene();
    Korvanta::EventManager::OnRestartRace -= count;
    EXPECT_EQ(restarts, 1);
}

}  // namespace
