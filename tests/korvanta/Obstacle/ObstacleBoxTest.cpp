/*
 * Builds obstacle boxes by hand, loose or listed by a group, and checks what lets them go and how
 * far that spreads. Objects are composed while inactive and switched on last, so the components
 * start with their references in place. The tests then call OnTriggerEnter directly with the
 * fixture's car or other collider, so no physics step is needed for a touch. The outcome is read
 * from three states together: the trigged flag, the kinematic body and the solid collider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/Obstacle/ObstacleBox.h"
#include "korvanta/Obstacle/ObstacleBoxGroup.h"
#include "tests/korvanta/Obstacle/ObstacleFixture.h"

namespace {

using Engine::SceneObject;
using Korvanta::ObstacleBox;
using Korvanta::ObstacleBoxGroup;

// A box held 1 m up with its solid collider and body, and a trigger a little larger than it.
ObstacleBox* MakeBox(const std::string& name, const Engine::Vector3& position, Engine::Transform* parent = nullptr) {
    auto* o = SceneObject::Create(name, parent);
    // Inactive until the body and collider fields below are set, since activation is what puts the
    // box into its held state.
    o->SetActive(false);
    o->GetTransform()->SetPosition(position);
    auto* body = o->AddComponent<Engine::Rigidbody>();
    auto* solid = o->AddComponent<Engine::BoxCollider>();
    auto* trigger = o->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.6f, 1.6f, 1.6f});
    auto* box = o->AddComponent<ObstacleBox>();
    box->boxRigidbody = body;
    box->boxCollider = solid;
    o->SetActive(true);
    return box;
}

// A group of `count` boxes side by side under it, at `x`.
struct Wall {
    Wall(const std::string& name, float x, int count) {
        auto* o = SceneObject::Create(name);
        // While this parent is inactive, the boxes made under it stay inactive too, even though
        // MakeBox switches them on. They come up together with the group once its list is
        // complete.
        o->SetActive(false);
        group = o->AddComponent<ObstacleBoxGroup>();
        for (int i = 0; i < count; ++i) {
            // Centres stand 1.2 m apart along z (0, 1.2, 2.4 for three), less than the 1.6 m
            // trigger width, so neighbouring triggers overlap by 0.4 m.
            boxes.push_back(MakeBox(name + " Box " + std::to_string(i), {x, 1, 1.2f * static_cast<float>(i)}, o->GetTransform()));
            group->obstacleBoxes.emplace_back(boxes.back());
        }
        o->SetActive(true);
    }
    bool AllFalling() const {
        for (ObstacleBox* b : boxes)
            if (!b->IsTrigged() || b->boxRigidbody->IsKinematic() || !b->boxCollider->Enabled()) return false;
        return true;
    }
    // Not the negation of AllFalling: a wall with only some boxes let go fails both checks.
    bool NoneFalling() const {
        for (ObstacleBox* b : boxes)
            if (b->IsTrigged() || !b->boxRigidbody->IsKinematic() || b->boxCollider->Enabled()) return false;
        return true;
    }
    ObstacleBoxGroup* group = nullptr;
    std::vector<ObstacleBox*> boxes;
};

class ObstacleBoxes : public ObstacleTesting::ObstacleFixture {
protected:
    // Captures from before the test body runs, so warnings logged while boxes are being built are
    // counted as well.
    Engine::Testing::LogCapture log;
};

// Each box belongs to the group that lists it: touching a box of the second wall drops that whole
// wall and leaves the first one standing; the first one falls on its own later.
TEST_F(ObstacleBoxes, TouchingOneBoxDropsItsOwnGroupAndOnlyIt) {
    Wall first("First Wall", 0, 3);
    Wall second("Second Wall", 10, 3);
    EXPECT_TRUE(first.NoneFalling());
    EXPECT_TRUE(second.NoneFalling());
    EXPECT_EQ(second.boxes[1]->Group(), second.group);

    second.boxes[2]->OnTriggerEnter(*other);
    EXPECT_TRUE(second.NoneFalling()) << "only the vehicle's trigger counts";
    // Only the last box is touched; the other two can fall only through their group.
    second.boxes[2]->OnTriggerEnter(*car);
    EXPECT_TRUE(second.AllFalling());
    EXPECT_TRUE(second.group->IsTrigged());
    EXPECT_TRUE(first.NoneFalling());

    first.boxes[0]->OnTriggerEnter(*car);
    EXPECT_TRUE(first.AllFalling());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);

    // Let go, they fall under gravity.
    const float before = second.boxes[0]->GetTransform()->Position().y;
    harness.StepFixed(10);
    // The box starts at 1 m, so it must end below 0.9 m.
    EXPECT_LT(second.boxes[0]->GetTransform()->Position().y, before - 0.1f);
}

// A group may list boxes that stand elsewhere in the scene.
TEST_F(ObstacleBoxes, AGroupFindsTheBoxesItListsAnywhereInTheScene) {
    auto* groupObject = SceneObject::Create("Group");
    groupObject->SetActive(false);
    auto* group = groupObject->AddComponent<ObstacleBoxGroup>();
    auto* holder = SceneObject::Create("Elsewhere");
    holder->SetActive(false);
    ObstacleBox* box = MakeBox("Box", {0, 1, 0}, holder->GetTransform());
    group->obstacleBoxes.emplace_back(box);
    // The group goes active first, so the box wakes later, under a different parent, with its
    // group already up.
    groupObject->SetActive(true);
    holder->SetActive(true);
    EXPECT_EQ(box->Group(), group);
}

TEST_F(ObstacleBoxes, ABoxNoGroupListsWarnsOnceAndFallsAlone) {
    // A group is present in the scene, so the loose box must stay without one because it is
    // unlisted.
    Wall wall("Wall", 0, 2);
    ObstacleBox* loose = MakeBox("Loose Box", {5, 1, 0});
    // One warning in total and one naming the loose box together show that the wall's listed boxes
    // gave none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Loose Box"), 1);
    EXPECT_EQ(loose->Group(), nullptr);
    EXPECT_TRUE(loose->boxRigidbody->IsKinematic());
    EXPECT_FALSE(loose->boxCollider->Enabled());

    loose->OnTriggerEnter(*car);
    EXPECT_TRUE(loose->IsTrigged());
    EXPECT_FALSE(loose->boxRigidbody->IsKinematic());
    EXPECT_TRUE(loose->boxCollider->Enabled());
    EXPECT_TRUE(wall.NoneFalling());
}

}  // namespace
