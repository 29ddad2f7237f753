// The props of the races on the game's own content, met by the race's car as a player meets them:
// the car put on the course before a prop and let roll into it, or onto it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Templates/PropTemplates.h"
#include "content/Track/TrackLayout.h"
#include "content/Track/TrackPropSettings.h"
#include "engine/Core/Quaternion.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Obstacle/Elevator.h"
#include "korvanta/Obstacle/ExplosiveMine.h"
#include "korvanta/Obstacle/ObstacleBox.h"
#include "korvanta/Obstacle/ObstacleBoxGroup.h"
#include "korvanta/Obstacle/RagdollMainModule.h"
#include "korvanta/Obstacle/RagdollSubModule.h"
#include "korvanta/Obstacle/SpawnObjects.h"
#include "korvanta/Obstacle/TriggerRotate.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Vector3;
using RaceTesting::GameRace;

class TrackProps : public ::testing::Test {
protected:
    // The car stands `behind` m before `prop` along the prop's heading (its marker faces along the
    // road), `up` m above it, rolling towards it at `speed` m/s.
    static void RollAt(const Engine::Transform& prop, float behind, float speed, float up = 0.6f) {
        Orvik::CarController* car = GameRace::Car();
        const Engine::Quaternion heading = Engine::Quaternion::Euler(0, prop.Rotation().EulerAngles().y, 0);
        const Vector3 forward = heading * Vector3::forward();
        car->GetTransform()->SetPositionAndRotation(prop.Position() - forward * behind + Vector3{0, up, 0}, heading);
        car->RB()->SetAngularVelocity({});
        car->RB()->SetVelocity(forward * speed);
    }
    static float DeepestDent() {  // m
        float deepest = 0;
        for (const auto& r : GameRace::Vehicle()->VehicleDamageController()->DamageableMeshes())
            for (size_t i = 0; i < r.Verts.size(); ++i) deepest = std::max(deepest, (r.Verts[i] - r.InitialVerts[i]).Magnitude());
        return deepest;
    }
    static int DamagedParts() {
        int damaged = 0;
        for (const auto& e : GameRace::Vehicle()->VehicleDamageController()->DamageableObjects())
            damaged += e.DamageableObject && e.DamageableObject->HealthPercent < 1.0f;
        return damaged;
    }
    template <typename T>
    static std::vector<T*> All() {
        return Engine::FindObjectsOfType<T>();
    }

    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("TrackProps")};
};

// Every slot of every race becomes its prop: a mine field one mine every few metres of its length,
// the box props one group each listing every box below it, the rest one each; nothing is refused.
TEST_F(TrackProps, EverySlotOfEveryRaceHoldsItsProp) {
    Engine::Testing::LogCapture log;
    for (const std::string raceId : {"Beginner_1", "Professional_4", "Master_1"}) {
        ASSERT_TRUE(game.Start(raceId)) << raceId;
        const Content::TrackLayout* layout = Content::TrackLayout::ForRace(raceId);
        ASSERT_NE(layout, nullptr);
        const float spacing = Content::TrackPropSettings::Get()->mineField.spacing;  // m
        size_t mines = 0, groups = 0, elevators = 0, ragdolls = 0, signs = 0, drops = 0;
        for (const auto& slot : layout->propSlots) {
            if (slot.kind == "Mine") ++mines;
            if (slot.kind == "MineField") mines += static_cast<size_t>(slot.length / spacing + 0.01f) + 1;
            groups += slot.kind == "BoxWall" || slot.kind == "BoxStack";
            elevators += slot.kind == "Elevator";
            ragdolls += slot.kind == "Ragdoll";
            signs += slot.kind == "SpinningSign";
            drops += slot.kind == "BarrelDrop";
        }
        EXPECT_EQ(All<Korvanta::ExplosiveMine>().size(), mines) << raceId;
        EXPECT_EQ(All<Korvanta::ObstacleBoxGroup>().size(), groups) << raceId;
        for (Korvanta::ObstacleBoxGroup* group : All<Korvanta::ObstacleBoxGroup>())
            EXPECT_EQ(group->obstacleBoxes.size(), group->GetComponentsInChildren<Korvanta::ObstacleBox>().size()) << raceId;
        EXPECT_EQ(All<Korvanta::Elevator>().size(), elevators) << raceId;
        EXPECT_EQ(All<Korvanta::RagdollMainModule>().size(), ragdolls) << raceId;
        EXPECT_EQ(All<TriggerRotate>().size(), signs) << raceId;
        EXPECT_EQ(All<SpawnObjects>().size(), drops) << raceId;
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

// The mine on Professional_1's racing line: the car rolling over it is thrown up, and its dent and
// part damage are there one physics step after the blast, while it is still rising; the mine is gone.
TEST_F(TrackProps, AMineUnderTheCarThrowsItUpAndDamagesItAtOnce) {
    ASSERT_TRUE(game.Start("Professional_1"));
    ASSERT_EQ(All<Korvanta::ExplosiveMine>().size(), 1u);
    Korvanta::ExplosiveMine* mine = All<Korvanta::ExplosiveMine>().front();
    const Engine::Ref<Engine::SceneObject> mineObject = mine->GetSceneObject();
    RollAt(*mine->GetTransform(), 6.0f, 10.0f);
    EXPECT_EQ(DeepestDent(), 0.0f);
    int steps = 0;
    for (; !mine->IsExploded() && steps < 100; ++steps) harness.StepFixed(1);
    ASSERT_TRUE(mine->IsExploded()) << "the car never reached the mine";
    harness.StepFixed(1);
    Orvik::CarController* car = GameRace::Car();
    EXPECT_GT(DeepestDent(), 0.01f) << "dented one step after the blast";
    EXPECT_GT(DamagedParts(), 0) << "and its parts damaged";
    EXPECT_GT(car->RB()->Velocity().y, 2.0f) << "while it is thrown up, before it lands";
    const float ground = mineObject->GetTransform()->Position().y;
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        harness.Step();
        highest = std::max(highest, car->GetTransform()->Position().y - ground);
    }
    EXPECT_GT(highest, 1.5f) << "m above the road";
    EXPECT_FALSE(mineObject) << "the mine is gone";
}

// The three box stacks of Beginner_1: the car rolling into the first drops every box of it, the top
// ones it never reached too, and the other stacks stay standing.
TEST_F(TrackProps, TouchingOneBoxDropsItsWholeGroupAndOnlyIt) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    std::vector<Korvanta::ObstacleBoxGroup*> groups = All<Korvanta::ObstacleBoxGroup>();
    ASSERT_EQ(groups.size(), 3u);
    Korvanta::ObstacleBoxGroup* hit = groups.front();
    Korvanta::ObstacleBox* first = hit->obstacleBoxes.front().Get();  // the bottom row's outer box
    RollAt(*first->GetTransform(), 8.0f, 8.0f, first->GetTransform()->LocalPosition().y * -1.0f + 0.6f);
    std::vector<Vector3> before;
    for (const auto& box : hit->obstacleBoxes) before.push_back(box->GetTransform()->Position());
    harness.StepSeconds(2.5);
    EXPECT_TRUE(hit->IsTrigged());
    int moved = 0;
    for (size_t i = 0; i < hit->obstacleBoxes.size(); ++i) {
        Korvanta::ObstacleBox* box = hit->obstacleBoxes[i].Get();
        EXPECT_TRUE(box->IsTrigged()) << i;
        EXPECT_FALSE(box->boxRigidbody->IsKinematic()) << i;
        EXPECT_TRUE(box->boxCollider->Enabled()) << i;
        moved += (box->GetTransform()->Position() - before[i]).Magnitude() > 0.2f;
    }
    EXPECT_GE(moved, static_cast<int>(hit->obstacleBoxes.size()) / 2) << "the stack falls apart";
    for (Korvanta::ObstacleBoxGroup* other : {groups[1], groups[2]}) {
        EXPECT_FALSE(other->IsTrigged());
        for (const auto& box : other->obstacleBoxes) {
            EXPECT_TRUE(box->boxRigidbody->IsKinematic());
            EXPECT_FALSE(box->boxCollider->Enabled());
        }
    }
}

// Professional_1's elevator: a car parked on its platform is lifted to the upper stop after the
// wait, held there for the wait, and brought back down to the road, staying on the platform.
TEST_F(TrackProps, AnElevatorCarriesACarUpAndDownOnItsTimer) {
    ASSERT_TRUE(game.Start("Professional_1"));
    ASSERT_EQ(All<Korvanta::Elevator>().size(), 1u);
    Korvanta::Elevator* elevator = All<Korvanta::Elevator>().front();
    const float lift = elevator->upTargetYPosition - elevator->downTargetYPosition;  // m
    // Wait for it at its lower stop, then drive the car on at the start of a wait.
    ASSERT_TRUE(game.StepUntil([&] { return elevator->isUp && elevator->Timer() > 0 && elevator->Timer() < 0.5f; }, 61 * 60));
    Engine::Transform* platform = elevator->GetTransform();
    const float road = platform->Position().y;
    RollAt(*platform, 0.0f, 0.0f, 1.0f);
    Orvik::CarController* car = GameRace::Car();
    float highest = -1e9f, afterTop = 1e9f;
    bool wasUp = false;
    for (int frame = 0; frame < 61 * 36; ++frame) {
        harness.Step();
        const float height = car->GetTransform()->Position().y - road;
        highest = std::max(highest, height);
        if (highest > lift - 0.5f && !wasUp) wasUp = true;
        if (wasUp) afterTop = std::min(afterTop, height);
        const Vector3 off = car->GetTransform()->Position() - platform->Position();
        ASSERT_LT(Vector3(off.x, 0, off.z).Magnitude(), 4.0f) << "the car left the platform at frame " << frame;
    }
    EXPECT_GT(highest, lift - 0.5f) << "carried up to the upper stop";
    EXPECT_LT(afterTop, 1.0f) << "and back down to the road";
    EXPECT_TRUE(elevator->isUp) << "its next trip goes up again";
}

// A ragdoll of Professional_1 hit at speed: the figure falls apart, its limbs loose bodies thrown
// off each its own way but still joined; its standing body stays where it stood.
TEST_F(TrackProps, ARagdollHitAtSpeedFliesOffAsSeparateBodies) {
    ASSERT_TRUE(game.Start("Professional_1"));
    ASSERT_EQ(All<Korvanta::RagdollMainModule>().size(), 1u);
    Korvanta::RagdollMainModule* figure = All<Korvanta::RagdollMainModule>().front();
    Korvanta::RagdollSubModule* limbs = figure->ragdollSubModule.Get();
    ASSERT_NE(limbs, nullptr);
    const auto& bodies = limbs->RagdollRigidbodies();
    ASSERT_EQ(bodies.size(), 7u);
    std::vector<Vector3> standing;
    for (const auto& b : bodies) standing.push_back(b->GetTransform()->Position());
    const Vector3 stoodAt = figure->GetTransform()->Position();
    RollAt(*figure->GetTransform(), 10.0f, 20.0f);
    harness.StepSeconds(1.0);
    ASSERT_TRUE(figure->IsTrigged());
    EXPECT_TRUE(figure->mainRigidbody->IsKinematic());
    for (const auto& c : figure->mainColliders) EXPECT_FALSE(c->Enabled());
    EXPECT_LT((figure->GetTransform()->Position() - stoodAt).Magnitude(), 0.01f);
    const Vector3 pelvis = bodies[0]->GetTransform()->Position();
    float changedPose = 0;  // m, the most a limb has moved against the pelvis
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 now = bodies[i]->GetTransform()->Position();
        EXPECT_FALSE(bodies[i]->IsKinematic()) << i;
        EXPECT_GT((now - standing[i]).Magnitude(), 2.0f) << "limb " << i << " thrown off";
        EXPECT_LT((now - pelvis).Magnitude(), 1.5f) << "limb " << i << " still joined";
        changedPose = std::max(changedPose, ((now - pelvis) - (standing[i] - standing[0])).Magnitude());
    }
    EXPECT_GT(changedPose, 0.1f) << "the limbs move each their own way, not as one piece";
    for (const auto& c : limbs->RagdollColliders()) EXPECT_TRUE(c->Enabled());
}

// Beginner_1's spinning sign: a car passing under it turns its board once right round over the
// turn's time, through every angle on the way rather than the shortest way back to where it was.
TEST_F(TrackProps, ACarPassingTheSpinningSignTurnsItsBoardOnceRound) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    ASSERT_EQ(All<TriggerRotate>().size(), 1u);
    TriggerRotate* sign = All<TriggerRotate>().front();
    ASSERT_EQ(sign->objectsToRotate.size(), 1u);
    Engine::Transform* board = sign->objectsToRotate.front()->GetTransform();
    const Engine::Quaternion before = board->LocalRotation();
    RollAt(*sign->GetTransform(), 10.0f, 15.0f);
    ASSERT_TRUE(game.StepUntil([&] { return Engine::Quaternion::Angle(before, board->LocalRotation()) > 1.0f; }, 120))
        << "the board never started turning";
    harness.StepSeconds(sign->rotationSpeed * 0.5);
    EXPECT_GT(Engine::Quaternion::Angle(before, board->LocalRotation()), 45.0f) << "well on its way round";
    harness.StepSeconds(sign->rotationSpeed);
    EXPECT_LT(Engine::Quaternion::Angle(before, board->LocalRotation()), 1.0f) << "and back where it started";
}

// Beginner_1's barrel drop: one barrel at once, then one every interval up to its count, each
// rolling down the chute away from the road.
TEST_F(TrackProps, TheBarrelDropLetsBarrelsRollOffAwayFromTheRoad) {
    ASSERT_TRUE(game.Start("Beginner_1"));
    ASSERT_EQ(All<SpawnObjects>().size(), 1u);
    SpawnObjects* drop = All<SpawnObjects>().front();
    const auto barrels = [] {
        std::vector<Engine::Transform*> found;
        for (Engine::CapsuleCollider* c : Engine::FindObjectsOfType<Engine::CapsuleCollider>())
            if (c->GetSceneObject()->GetName() == Content::BarrelTemplateKey) found.push_back(c->GetTransform());
        return found;
    };
    harness.StepSeconds(drop->spawnInterval * (drop->maxSpawnCount + 2));
    const std::vector<Engine::Transform*> out = barrels();
    EXPECT_EQ(static_cast<int>(out.size()), drop->maxSpawnCount + 1);
    const Engine::Transform& tower = *drop->GetTransform();  // faces away from the road
    for (const Engine::Transform* barrel : out)
        EXPECT_GT(Vector3::Dot(barrel->Position() - tower.Position(), tower.Forward()), 2.0f) << "rolled off away from the road";
}

}  // namespace
