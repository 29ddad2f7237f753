/*
 * Steps kinematic bodies through fixed updates and checks the paths that MoveRB and RotateRB drive
 * them along. Each test configures its mover before the first step, then samples the transform or
 * the velocity after every step. Expected values follow from a fixed step of 0.02 s, and
 * tolerances allow for overshoot at a turning point.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "orvik/Utils/MoveRB.h"
#include "orvik/Utils/RotateRB.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

class RigidbodyMovers : public ::testing::Test {
protected:
    // Builds the body before the test adds a mover to it. Being kinematic, it is moved by the
    // component and not by gravity or contacts.
    Engine::SceneObject* KinematicBox(const char* name) {
        auto* o = Engine::SceneObject::Create(name);
        o->AddComponent<Engine::BoxCollider>();
        o->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        return o;
    }
    Engine::Testing::Harness h;
};

TEST_F(RigidbodyMovers, MoveRBShuttlesBetweenItsPointsRelativeToTheParent) {
    auto* parent = Engine::SceneObject::Create("Parent");
    parent->GetTransform()->SetPosition({0, 0, 100});
    auto* o = KinematicBox("Lift");
    o->GetTransform()->SetParent(parent->GetTransform());
    auto* move = o->AddComponent<Orvik::MoveRB>();
    move->StartPosition = {0, 0, 0};
    move->EndPosition = {0, 1, 0};
    move->Speed = 5;  // 0.1 m per step
    move->UseRBMovePosition = true;
    h.StepFixed(1);
    // The end point is offset by the parent's position: (0, 1, 0) + (0, 0, 100).
    EXPECT_EQ(move->GlobalEndPosition, (Vector3{0, 1, 100}));
    float highest = 0;
    bool cameBack = false;
    for (int i = 0; i < 30; ++i) {
        h.StepFixed(1);
        const float y = o->GetTransform()->Position().y;
        highest = std::max(highest, y);
        // One metre takes about 10 steps, so 30 steps cover the way up and the return. The peak
        // must be reached first, otherwise the low heights at the start would count as coming
        // back.
        if (highest > 0.99f && y < 0.5f) cameBack = true;
    }
    EXPECT_NEAR(highest, 1.0f, 1e-3f);
    EXPECT_TRUE(cameBack);
    EXPECT_NEAR(o->GetTransform()->Position().z, 100.0f, 1e-4f);
}

TEST_F(RigidbodyMovers, RestrictedRotateRBWithSmallStepsReversesEveryStepNearItsFirstBound) {
    auto* o = KinematicBox("Gate");
    auto* rotate = o->AddComponent<Orvik::RotateRB>();
    rotate->RotateVelocity = {0, 10, 0};  // 0.2 degrees per step: never leaves the 1 degree band
    rotate->RotateRestricted = true;
    rotate->TargetRotation = Quaternion::Euler(0, 90, 0);
    float lastSign = 0;
    for (int i = 0; i < 10; ++i) {
        h.StepFixed(1);
        const float sign = rotate->RotateVelocity.y > 0 ? 1.0f : -1.0f;
        // The first step has no earlier sign to compare with.
        if (i > 0) {
            EXPECT_EQ(sign, -lastSign) << "step " << i;
        }
        lastSign = sign;
    }
    EXPECT_LT(Quaternion::Angle(o->GetTransform()->Rotation(), Quaternion::identity()), 1.0f);
}

TEST_F(RigidbodyMovers, RestrictedRotateRBWithLargeStepsSwingsBetweenItsBounds) {
    auto* o = KinematicBox("Gate");
    auto* rotate = o->AddComponent<Orvik::RotateRB>();
    // Starting on the first bound reverses at once, so the velocity is set away from the target.
    rotate->RotateVelocity = {0, -150, 0};  // 3 degrees per step
    rotate->RotateRestricted = true;
    // The bounds lie 30 degrees apart, about 10 steps at 3 degrees each, so 60 steps give several
    // full swings.
    rotate->FirstRotation = Quaternion::Euler(0, 10, 0);
    rotate->TargetRotation = Quaternion::Euler(0, 40, 0);
    float most = 0, least = 360;
    for (int i = 0; i < 60; ++i) {
        h.StepFixed(1);
        const float y = o->GetTransform()->EulerAngles().y;
        most = std::max(most, y);
        least = std::min(least, y);
    }
    // A turn may come up to one 3 degree step past the bound, and 3.5 leaves a little room beyond
    // that.
    EXPECT_NEAR(most, 40.0f, 3.5f);
    EXPECT_GT(least, 5.0f);
    EXPECT_LT(least, 12.0f);
}

}  // namespace
