/*
 * Checks the small vehicle parts one at a time: the wing that presses a body down with speed, the
 * part that sets a centre of mass, and the part that turns an object towards a target. Wing tests
 * instantiate a free-floating body and read the force back from its change of velocity over a
 * fixed step. The other tests build loose objects, let the harness run frames and then look at the
 * transforms, the log and the components that remain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/VehicleComponents/AerodynamicForce.h"
#include "orvik/GamePlay/VehicleComponents/LookAtTransform.h"
#include "orvik/GamePlay/VehicleComponents/SetCOMRB.h"
#include "orvik/GamePlay/VehicleController.h"

namespace {

using Engine::LogLevel;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

class SmallComponents : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, and the harness member is constructed with it,
    // so it already exists when the content is registered.
    void SetUp() override { Content::RegisterAll(); }

    // A 1000 kg body floating free, with a wing of the given limits at its centre of mass.
    Orvik::VehicleController* WingedBody(float maxSpeed, const Vector3& at) {
        Engine::Templates::Register("Winged", [maxSpeed](SceneObject& root) {
            auto* rb = root.AddComponent<Engine::Rigidbody>();
            rb->SetMass(1000);
            // Without gravity, a change in vertical velocity comes from the wing alone. Without
            // angular drag, a turning moment would not be damped out of sight.
            rb->SetUseGravity(false);
            rb->SetAngularDrag(0);
            root.AddComponent<Engine::BoxCollider>()->SetSize({2, 1, 4});
            SceneObject* com = SceneObject::Create("COM", root.GetTransform());
            root.AddComponent<Orvik::VehicleController>()->COM = com->GetTransform();
            // The wing and COM both stay at the root's origin, so the downforce has no lever arm
            // and must not turn the body.
            auto* wing = SceneObject::Create("Wing", root.GetTransform())->AddComponent<Orvik::AerodynamicForce>();
            wing->MaxSpeed = maxSpeed;
        });
        return Engine::Instantiate("Winged", at)->GetComponent<Orvik::VehicleController>();
    }
    Engine::Testing::Harness h;
};

TEST_F(SmallComponents, TheWingForceGrowsWithSpeedUpToItsMaximum) {
    struct Case { float speed, force; };
    // With MaxSpeed 100 the force is proportional below the limit, -500 N at 50, and stays at
    // -1000 N above it.
    const Case cases[] = {{0, 0}, {50, -500}, {100, -1000}, {150, -1000}};
    float x = 0;
    for (const Case& c : cases) {
        // Bodies from earlier cases stay in the scene, so each new one starts 50 m further along
        // x, clear of the others.
        Orvik::VehicleController* v = WingedBody(100, {x += 50, 10, 0});
        v->RB()->SetVelocity({0, 0, c.speed});
        h.StepFixed(1);  // the body's speed is now known
        const float before = v->RB()->Velocity().y;
        h.StepFixed(1);
        // Force is mass times change of velocity over the 0.02 s step: a change of -0.01 m/s on
        // 1000 kg reads as -500 N.
        const float force = (v->RB()->Velocity().y - before) * 1000 / 0.02f;  // N
        EXPECT_NEAR(force, c.force, 5) << c.speed;
        EXPECT_LT(v->RB()->AngularVelocity().Magnitude(), 1e-3f);
    }
}

TEST_F(SmallComponents, AWingWithoutASpeedRangeWarnsAndPushesNothing) {
    Engine::Testing::LogCapture log;
    Orvik::VehicleController* v = WingedBody(0, {0, 10, 0});
    v->RB()->SetVelocity({0, 0, 30});
    h.StepFixed(2);
    // Two steps have run, yet the warning may appear only once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "MaxSpeed"), 1);
    EXPECT_NEAR(v->RB()->Velocity().y, 0, 1e-5f);
}

TEST_F(SmallComponents, PartsOutsideWhatTheyNeedReportAndRemoveThemselves) {
    Engine::Testing::LogCapture log;
    auto* o = SceneObject::Create("Loose");
    o->AddComponent<Orvik::AerodynamicForce>();
    o->AddComponent<Orvik::SetCOMRB>();
    h.Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "VehicleController not found"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "[Loose.SetCOMRB] Without Rigidbody"), 1);
    EXPECT_EQ(o->GetComponent<Orvik::AerodynamicForce>(), nullptr);
    EXPECT_EQ(o->GetComponent<Orvik::SetCOMRB>(), nullptr);

    auto* body = SceneObject::Create("Body");
    auto* rb = body->AddComponent<Engine::Rigidbody>();
    body->AddComponent<Orvik::SetCOMRB>()->ComPos = {0, -0.4f, 0.3f};
    h.Step();
    EXPECT_EQ(rb->CenterOfMass(), (Vector3{0, -0.4f, 0.3f}));
}

TEST_F(SmallComponents, ALookAtPartPointsAtItsTargetInItsParentsSpace) {
    auto* parent = SceneObject::Create("Axle");
    parent->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));  // parent forward = world +X
    auto* rod = SceneObject::Create("Rod", parent->GetTransform());
    auto* target = SceneObject::Create("Mount");
    // The rod must turn 90 degrees to the left inside its parent to face world +Z, so a local
    // rotation computed from the world direction would miss.
    target->GetTransform()->SetPosition({0, 0, 5});  // world +Z = the parent's left
    auto* look = rod->AddComponent<Orvik::LookAtTransform>();
    look->TargetTransform = target->GetTransform();
    h.Step();
    EXPECT_NEAR((rod->GetTransform()->Forward() - Vector3{0, 0, 1}).Magnitude(), 0, 1e-4f);

    // The offset adds to the look rotation: 90 degrees left plus 90 degrees right leaves the rod
    // along its parent's forward, world +X.
    look->RotationOffset = {0, 90, 0};
    h.Step();
    EXPECT_NEAR((rod->GetTransform()->Forward() - Vector3{1, 0, 0}).Magnitude(), 0, 1e-4f);

    // On its target: no direction, so the rod keeps its rotation.
    const Quaternion kept = rod->GetTransform()->LocalRotation();
    target->GetTransform()->SetPosition(rod->GetTransform()->Position());
    h.Step();
    EXPECT_LT(Quaternion::Angle(rod->GetTransform()->LocalRotation(), kept), 1e-4f);
}

TEST_F(SmallComponents, ARootLookAtPartLooksInWorldSpace) {
    auto* rod = SceneObject::Create("Rod");
    auto* target = SceneObject::Create("Mount");
    target->GetTransform()->SetPosition({3, 0, 0});
    auto* look = rod->AddComponent<Orvik::LookAtTransform>();
    look->TargetTransform = target->GetTransform();
    // The offset is added to the vector to the target: {3, 0, 0} plus {-3, 0, 3} is {0, 0, 3}.
    look->LocalPositionOffset = {-3, 0, 3};  // turns the direction to world +Z
    h.Step();
    EXPECT_NEAR((rod->GetTransform()->Forward() - Vector3{0, 0, 1}).Magnitude(), 0, 1e-4f);
}

}  // namespace
