/*
 * Walks a capsule character over ground, steps and empty air, and checks where it ends up and
 * whether it is grounded. The helpers place objects in the world of the Harness alive at the time,
 * so that must be built first. SimpleMove is called once before every frame step.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"

using namespace PhysicsTest;

namespace {
// The centre sits at half of the 1.8 m height, so the object's position is the point under its
// feet.
Engine::CharacterController* Walker(Vector3 feet) {
    auto* o = Engine::SceneObject::Create("Walker");
    o->GetTransform()->SetPosition(feet);
    auto* cc = o->AddComponent<Engine::CharacterController>();
    cc->SetHeight(1.8f);
    cc->SetRadius(0.3f);
    cc->SetCenter({0, 0.9f, 0});
    cc->SetStepOffset(0.3f);
    return cc;
}
// Lifting the box by half its height puts its bottom at y 0; 2 m deep around z 3, it spans z 2 to
// 4.
void Step(Engine::BoxCollider*& out, float height) {
    auto* o = Engine::SceneObject::Create("Step");
    o->GetTransform()->SetPosition({0, height * 0.5f, 3.0f});
    out = o->AddComponent<Engine::BoxCollider>();
    out->SetSize({4, height, 2});
}
}  // namespace

TEST(CharacterController, WalksClimbsLowStepsAndStopsAtHighOnes) {
    struct Case {
        float stepHeight;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.6f, false}};
    // The two heights lie on either side of Walker's 0.3 m step offset.
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Ground(0.0f);
        Engine::BoxCollider* step = nullptr;
        Step(step, k.stepHeight);
        Engine::CharacterController* cc = Walker({0, 0.05f, 0});
        for (int i = 0; i < 120; ++i) {  // 2 s at 2 m/s towards +Z
            cc->SimpleMove({0, 0, 2.0f});
            h.Step();
        }
        const Vector3 p = cc->GetTransform()->Position();
        EXPECT_TRUE(cc->IsGrounded()) << k.stepHeight;
        if (k.climbs) {
            EXPECT_NEAR(p.y, k.stepHeight, 0.05f);
            EXPECT_GT(p.z, 3.0f);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.05f);
            EXPECT_NEAR(p.z, 2.0f - 0.3f, 0.05f);  // against the step's face
        }
    }
}

TEST(CharacterController, FallsWhenNothingIsUnderfoot) {
    Engine::Testing::Harness h;
    Engine::CharacterController* cc = Walker({0, 10.0f, 0});
    // 30 frames at 60 per second are 0.5 s: a free fall of about 1.2 m, from 10 to below 9.
    for (int i = 0; i < 30; ++i) {
        cc->SimpleMove({});
        h.Step();
    }
    EXPECT_FALSE(cc->IsGrounded());
    EXPECT_LT(cc->GetTransform()->Position().y, 9.0f);
    // A ray from the character's eyes does not report its own capsule.
    Engine::RaycastHit hit;
    EXPECT_FALSE(Engine::Physics::Raycast(cc->GetTransform()->Position() + Vector3{0, 1.6f, 0}, {0, 0, 1}, hit, 2.0f));
}
