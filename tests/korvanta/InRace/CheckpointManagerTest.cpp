/*
 * Drives checkpoints by calling their trigger handler directly and checks what reaches the
 * recorded hub events, the manager's current index and the shared race holder's respawn position.
 * Checkpoints are listed on the manager first and Init follows, except where a test covers what
 * happens before Init. A further test covers the nearest-checkpoint search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/InRace/CheckpointController.h"
#include "korvanta/InRace/CheckpointManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "tests/Support/HubRecorder.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Korvanta::CheckpointController;
using Korvanta::CheckpointManager;

// The raw pointers refer to scene objects and a loaded asset that the fixture does not delete.
// harness is declared first, so it is constructed before the recorder and destroyed after it.
class Checkpoints : public ::testing::Test {
protected:
    void SetUp() override {
        Korvanta::RegisterDataAssetClasses();
        active = Engine::Resources::Load<Korvanta::ActiveRaceHolderSO>("ActiveRaceHolderSO");
        auto* refs = SceneObject::Create("References")->AddComponent<Korvanta::ReferenceManager>();
        refs->SetActiveRaceHolder(active);
        refs->Init();
        auto* car = SceneObject::Create("CarTrigger");
        car->SetTag("CarTrigger");
        carTrigger = car->AddComponent<Engine::BoxCollider>();
        manager = SceneObject::Create("Checkpoints")->AddComponent<CheckpointManager>();
    }

    // Checkpoints at the given places, in track order.
    void Place(const std::vector<Vector3>& at) {
        for (const Vector3& p : at) {
            auto* o = SceneObject::Create("Checkpoint");
            o->GetTransform()->SetPosition(p);
            o->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
            // Position in this list is the checkpoint's index, so the order of the places passed
            // in matters.
            manager->checkpoints.emplace_back(o->AddComponent<CheckpointController>());
        }
    }
    // No physics step is involved, so the boxes need not overlap. The index is unchecked and must
    // be within the list.
    void Pass(int index) { manager->checkpoints[index]->OnTriggerEnter(*carTrigger); }

    Engine::Testing::Harness harness;
    HubTesting::HubRecorder hub;
    Korvanta::ActiveRaceHolderSO* active = nullptr;
    Engine::BoxCollider* carTrigger = nullptr;
    CheckpointManager* manager = nullptr;
};

// Out of order, the lower checkpoints are skipped for good and the respawn never goes backwards.
TEST_F(Checkpoints, OnlyACheckpointBeyondTheFurthestPassedCounts) {
    Place({{0, 0, 100}, {0, 0, 200}, {0, 0, 300}});
    // Cleared beforehand so that the position check at the end can pass only on a value written
    // during this test.
    active->SetLastCheckpointPosition({});
    manager->Init();
    EXPECT_EQ(manager->CurrentCheckpointIndex(), -1);
    // Index 0 beats the initial -1 and 2 beats 0, so both raise. Then 1 is below 2, and the
    // repeats of 2 and 0 add nothing, which leaves two events from five passes.
    for (int index : {0, 2, 1, 2, 0}) Pass(index);
    EXPECT_EQ(hub.Raises(), (std::vector<std::string>{"Checkpoint(0)", "Checkpoint(2)"}));
    EXPECT_EQ(manager->CurrentCheckpointIndex(), 2);
    EXPECT_EQ(active->LastCheckpointPosition(), Vector3(0, 0, 300));
    EXPECT_TRUE(manager->checkpoints[1]->IsTriggered) << "passed, though it did not count";
    EXPECT_EQ(manager->checkpoints[1]->Index(), 1);
}

TEST_F(Checkpoints, ACheckpointPassedBeforeItsManagerIsSetUpDoesNothing) {
    Place({{0, 0, 100}, {0, 0, 200}});
    // This early pass has a lasting effect: checkpoint 0 stays silent even when passed again after
    // Init, while checkpoint 1 still counts.
    Pass(0);
    manager->Init();
    Pass(0);
    EXPECT_TRUE(hub.Raises().empty());
    Pass(1);
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{"Checkpoint(1)"});
}

TEST_F(Checkpoints, TheNearestCheckpointTakesTheLowestIndexOfEquallyNearOnes) {
    EXPECT_EQ(manager->GetNearestCheckpoint({7, 0, 9}), Vector3(7, 0, 9)) << "no checkpoint: the vehicle stays where it is";
    Place({{0, 0, 100}, {10, 0, 0}, {50, 0, 0}, {-10, 0, 0}, {0, 0, 40}});
    manager->Init();
    EXPECT_EQ(manager->GetNearestCheckpoint({0, 0, 99}), Vector3(0, 0, 100));
    // Squared distances: checkpoints 1 and 3 both give 100 + 9 + 400 = 509, and the next closest,
    // checkpoint 2, gives 2909. The tie goes to index 1.
    EXPECT_EQ(manager->GetNearestCheckpoint({0, 3, -20}), Vector3(10, 0, 0)) << "checkpoints 1 and 3 are equally far";
    // Checkpoint 2 wins with 25 + 900 = 925, against 2125 for both checkpoint 1 and checkpoint 4.
    EXPECT_EQ(manager->GetNearestCheckpoint({45, 0, 30}), Vector3(50, 0, 0));
}

}  // namespace
