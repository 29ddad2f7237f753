/*
 * Follows a detachable panel through its states: fixed to the vehicle, loose on a hinge with its
 * own rigidbody, detached, and restored. Each test builds the fixture's car, adjusts the panel
 * before the first step runs Start, then loosens it by damage or directly and steps frames or
 * physics to see what follows. Detaching is tried by each route on its own: no hinge, a hinge
 * pulled too far, a hinge broken by load, and driving too fast for too long. The last tests cover
 * the restore and the panel's links to the vehicle's damage model.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Physics/Collision.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/VehicleController.h"
#include "tests/orvik/GamePlay/Damage/DamageFixture.h"

namespace {

using namespace DamageTest;
using Orvik::DetachableObject;
using Orvik::PartJoint;

// As a break force it keeps load from snapping the hinge, so that only the rule under test can
// detach the panel.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(DetachableObject, DamageWearsTheThresholdDownOrMustReachItInOneHit) {
    // loosensAt is the zero-based index of the hit that must loosen the panel.
    struct Case { const char* what; float looseForce; bool accumulate; std::vector<float> hits; int loosensAt; };  // -1: never
    const Case cases[] = {
        {"adds up", 1, true, {0.4f, 0.4f, 0.3f}, 2},
        {"single hits below the threshold", 1, false, {0.9f, 0.9f, 0.9f, 0.9f}, -1},
        {"one hit at the threshold", 1, false, {0.9f, 1.0f}, 1},
        {"negative threshold", -1, true, {50, 50}, -1},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        auto* d = AddPanel(rig);
        d->LooseForce = c.looseForce;
        d->UseLoseHealth = c.accumulate;
        h.Step();
        int loosenedAt = -1;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            d->SetDamageForce(c.hits[i]);
            if (d->IsLoose() && loosenedAt < 0) loosenedAt = static_cast<int>(i);
        }
        EXPECT_EQ(loosenedAt, c.loosensAt) << c.what;
        if (c.accumulate && c.looseForce > 0) {
            EXPECT_NEAR(d->LooseHealth(), -0.1f, 1e-5f) << c.what;
        }
        if (!c.accumulate) {
            // Without accumulation the hits are compared with the threshold one by one, so
            // LooseHealth stays at its starting 1 even after the hit that loosens.
            EXPECT_EQ(d->LooseHealth(), 1.0f) << c.what << ": a smaller hit leaves it unchanged";
        }
    }
}

TEST(DetachableObject, LoosePanelHangsOnAHingeToTheBodyWithTheBodysVelocity) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* d = AddPanel(rig);
    h.Step();
    rig.body->SetAngularVelocity({0, 1, 0});  // rad/s
    d->SetDamageForce(5);
    ASSERT_TRUE(d->IsLoose());
    ASSERT_NE(d->RB(), nullptr);
    EXPECT_EQ(d->RB()->Mass(), 5.0f);
    // The panel's mass moves from the vehicle to its own body, so the total stays at 1000 kg.
    EXPECT_EQ(rig.body->Mass(), kBodyMass - 5.0f);
    // At (0, 0.55, 1.4) from the axis a turn of 1 rad/s about +y moves it at 1.4 m/s along +x.
    EXPECT_NEAR(d->RB()->Velocity().x, 1.4f, 1e-3f);
    Engine::HingeJoint* hinge = d->Hinge();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), rig.body);
    // The panel starts at z = 1.4 and its anchor is at -0.5 from there, which puts the hinge at z
    // = 0.9 on the body.
    EXPECT_EQ(hinge->ConnectedAnchor(), (Vector3{0, 0.55f, 0.9f})) << "start-up position + anchor";
    EXPECT_FALSE(hinge->AutoConfigureConnectedAnchor());
    EXPECT_TRUE(hinge->UseLimits());
    EXPECT_EQ(hinge->Limits().min, -60.0f);
    EXPECT_EQ(hinge->BreakForce(), 25.0f);
    EXPECT_EQ(d->OnStartJointPos(), (Vector3{0, 0.55f, 0.9f}));
}

TEST(DetachableObject, LoosePartsNeverTakeTheBodyBelowATenthOfItsMass) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    std::vector<DetachableObject*> panels;
    for (int i = 0; i < 5; ++i) {
        panels.push_back(AddPanel(rig, {static_cast<float>(i) * 1.2f - 2.4f, 0.55f, 1.4f}));
        // Five panels of 300 kg would take 1500 kg from a body of 1000 kg; the floor of 100 kg
        // keeps its mass positive.
        panels.back()->Mass = 300;
    }
    h.Step();
    for (auto* p : panels) p->SetAsLoose();
    EXPECT_EQ(rig.body->Mass(), kBodyMass * 0.1f);
}

TEST(DetachableObject, FirstLooseFrameKillsItsChildrenAndWithoutHingeItFallsOff) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* d = AddPanel(rig);
    // With no joint to hang on, the panel can only fall off once it is loose.
    d->Joints.clear();
    auto* lamp = Engine::SceneObject::Create("Lamp", d->GetTransform())->AddComponent<Orvik::DamageableObject>();
    h.Step();
    d->SetDamageForce(5);
    // Loosening takes effect at once, but killing the children and detaching wait for the panel's
    // next update. Both are therefore checked before and after one step.
    EXPECT_FALSE(d->IsDetached()) << "until its next frame";
    EXPECT_GT(lamp->Health, 0.0f);
    h.Step();
    EXPECT_TRUE(lamp->IsDead());
    EXPECT_TRUE(d->IsDetached());
    EXPECT_EQ(d->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(d->Enabled());
}

TEST(DetachableObject, HingePulledMoreThanHalfAMetreTearsOff) {
    // The two values lie on either side of the 0.5 m limit.
    for (float pull : {0.49f, 0.6f}) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        auto* d = AddPanel(rig);
        d->BreakForce = kInf;
        h.Step();
        d->SetAsLoose();
        // Frozen time: no physics step pulls it back before the panel looks at its hinge.
        Engine::Time::SetTimeScale(0);
        d->GetTransform()->SetPosition(d->GetTransform()->Position() + Vector3{pull, 0, 0});
        h.Step();
        EXPECT_EQ(d->IsDetached(), pull > 0.5f) << pull << " m";
    }
}

TEST(DetachableObject, HingeThatBreaksUnderLoadDetachesThePanel) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    // A kinematic body stays put, so the hinge has to carry the panel.
    rig.body->SetIsKinematic(true);
    auto* d = AddPanel(rig);
    // The weight is about 5 x 9.81 = 49 N, well over the 20 N the hinge can bear.
    d->BreakForce = 20;  // N, below the 5 kg panel's weight
    h.Step();
    d->SetAsLoose();
    h.StepFixed(5);
    EXPECT_TRUE(d->IsDetached());
    EXPECT_EQ(d->Hinge(), nullptr);
    EXPECT_EQ(d->GetTransform()->Parent(), nullptr);
}

// A car whose hood has a single joint with speed-dependent spring and detaching. The harness is
// the first member, so it exists before BuildRig creates any scene object.
struct SpeedRig {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    Orvik::VehicleController* vehicle = nullptr;
    DetachableObject* hood = nullptr;

    explicit SpeedRig(int carDirection, float maxDetachSpeed = 10) {
        vehicle = rig.root->AddComponent<Orvik::VehicleController>();
        hood = AddPanel(rig);
        hood->BreakForce = kInf;
        PartJoint& j = hood->Joints[0];
        j.UseDetachSpeed = true;
        j.carDirection = carDirection;
        j.maxDetachSpeed = maxDetachSpeed;  // m/s
        j.DetachTime = 1;                    // s
        j.springForce = 10;
        j.springForceMaxSpeed = 30;
        j.springTargetPosition = -5;
        j.springTargetPositionMaxSpeed = -50;
        // Start runs in this step with the joint values above already in place; only afterwards is
        // the hood loosened.
        h.Step();
        hood->SetAsLoose();
    }
    // Drives at `speed` m/s along the car's +z (negative: backwards) for `seconds`.
    void Drive(float speed, double seconds) {
        rig.body->SetVelocity({0, 0, speed});
        // The hood gets the car's velocity too; otherwise the hinge would be jerked by the
        // difference and could be pulled past its distance limit.
        hood->RB()->SetVelocity({0, 0, speed});
        h.StepSeconds(seconds);
    }
};

TEST(DetachableObject, DrivingForwardFastEnoughForLongEnoughTearsTheHoodOff) {
    SpeedRig s(1);
    // 12 m/s is over the limit of 10, but 0.6 s is short of the 1 s DetachTime.
    s.Drive(12, 0.6);
    EXPECT_FALSE(s.hood->IsDetached());
    EXPECT_GT(s.hood->DetachTimer(), 0.5f);
    s.Drive(8, 0.1);
    EXPECT_EQ(s.hood->DetachTimer(), 0.0f) << "slowing down starts the count again";
    s.Drive(12, 0.6);
    EXPECT_FALSE(s.hood->IsDetached());
    // Together with the 0.6 s just before, this makes 1.1 s without a break, which passes
    // DetachTime.
    s.Drive(12, 0.5);
    EXPECT_TRUE(s.hood->IsDetached());
}

TEST(DetachableObject, SpringFollowsSpeedAndReversingNeverTearsOff) {
    SpeedRig s(1);
    s.Drive(5, 0.2);
    // k = 5 / 10: spring halfway from 10 to 30; forward: the at-speed target.
    EXPECT_NEAR(s.hood->Hinge()->Spring().spring, 20.0f, 0.5f);
    EXPECT_EQ(s.hood->Hinge()->Spring().targetPosition, -50.0f);
    EXPECT_TRUE(s.hood->Hinge()->UseSpring());
    // Both speed and duration are beyond their limits, so only the direction spares the hood.
    // Reversing also switches the spring target back to the base value.
    s.Drive(-12, 1.5);
    EXPECT_FALSE(s.hood->IsDetached());
    EXPECT_EQ(s.hood->Hinge()->Spring().targetPosition, -5.0f);
}

TEST(DetachableObject, EitherDirectionCountsWithCarDirectionZero) {
    SpeedRig s(0);
    // The same backward speed that is ignored with carDirection 1 counts here.
    s.Drive(-12, 1.2);
    EXPECT_TRUE(s.hood->IsDetached());
}

TEST(DetachableObject, ZeroDetachSpeedKeepsTheBaseSpringAndAnyMotionCounts) {
    SpeedRig s(1, 0);
    s.Drive(2, 0.5);
    // A limit of 0 leaves no speed ratio to blend the spring by, so it stays at 10 instead of
    // moving towards 30.
    EXPECT_EQ(s.hood->Hinge()->Spring().spring, 10.0f);
    // 0.5 s and 0.6 s add up to more than DetachTime, and at a limit of 0 even 2 m/s is enough.
    s.Drive(2, 0.6);
    EXPECT_TRUE(s.hood->IsDetached());
}

TEST(DetachableObject, RestoreBringsADetachedPanelBackAsBuilt) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* d = AddPanel(rig);
    auto* spare = d->GetSceneObject()->AddComponent<Engine::BoxCollider>();
    // Disabled before Start, so the recorded start-up state of this collider is off. That
    // separates a true restore from one that merely enables every collider.
    spare->SetEnabled(false);
    const Vector3 at = d->GetTransform()->LocalPosition();
    h.Step();
    // Cleared after Start but before loosening, so no hinge is made and the panel drops off by
    // itself.
    d->Joints.clear();
    d->SetAsLoose();
    h.StepSeconds(0.5);
    ASSERT_TRUE(d->IsDetached());
    EXPECT_TRUE(spare->Enabled()) << "every collider is on once free";
    EXPECT_NE(d->GetTransform()->Position(), rig.root->GetTransform()->TransformPoint(at)) << "it fell";

    d->RestoreObject();
    EXPECT_FALSE(d->IsLoose());
    EXPECT_FALSE(d->IsDetached());
    EXPECT_TRUE(d->Enabled());
    EXPECT_EQ(d->GetTransform()->Parent(), rig.root->GetTransform());
    EXPECT_EQ(d->GetTransform()->LocalPosition(), at);
    EXPECT_FALSE(spare->Enabled()) << "back to its start-up state";
    h.Step();
    EXPECT_EQ(d->GetComponent<Engine::Rigidbody>(), nullptr) << "its own body is gone at the end of the frame";
    EXPECT_EQ(d->LooseHealth(), d->LooseForce);
}

// The hinge a restore lets go of lives until the end of the frame; breaking in that frame's step
// (the panel snapping back pulls on it) must not tear the restored panel off again.
TEST(DetachableObject, TheOldHingeBreakingAfterARestoreLeavesThePanelOn) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* d = AddPanel(rig);
    h.Step();
    d->SetAsLoose();
    d->RestoreObject();
    // Stands in for the engine reporting the old hinge's break late, when the panel is already
    // fixed again.
    d->OnJointBreak(25);
    EXPECT_FALSE(d->IsDetached());
    EXPECT_EQ(d->GetTransform()->Parent(), rig.root->GetTransform());
    h.Step();
    EXPECT_FALSE(d->IsDetached());
}

// Three check points inside the radius of one hit wear the threshold down three times.
TEST(DetachableObject, EveryCheckPointInsideTheHitCounts) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* d = AddPanel(rig, {0, 0, kFront});
    // High enough that the roughly 34.5 dealt here does not loosen the panel, which leaves the
    // whole loss readable.
    d->LooseForce = 100;
    // The panel's origin sits at the hit point, so these local points are also offsets from the
    // hit: 0, 0.3 and 0.3 m, and one 5 m away.
    d->DamageCheckPoints = {{0, 0, 0}, {0.3f, 0, 0}, {-0.3f, 0, 0}, {5, 0, 0}};
    h.Step();
    rig.damage->OnCollision(HeadOn(20), false);
    // mag x u x w with r² = 1.44: 12 x (1 + 2 x (1 - 0.09 / 1.44)); the far point is outside.
    EXPECT_NEAR(100.0f - d->LooseHealth(), 12.0f * (1 + 2 * (1 - 0.09f / 1.44f)), 1e-3f);
}

// A loose hood that swings down onto the ground reports that hit to the vehicle's damage model and
// to the vehicle body, as the body's own collisions are.
TEST(DetachableObject, LoosePanelsOwnCollisionsReachTheDamageModelAndTheVehicle) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    rig.body->SetIsKinematic(true);
    auto* vehicle = rig.root->AddComponent<Orvik::VehicleController>();
    // The hinge ends up at z = 2.5 and the free edge 1 m ahead of it, so the edge meets the
    // ground's top, 0.5 m lower, after a swing of about 30 degrees.
    auto* d = AddPanel(rig, {0, 0, 3});  // hanging off the front, 1 m long
    d->BreakForce = kInf;
    // Limits of 90 degrees either way leave room for that swing.
    d->Joints[0].minLimit = -90;
    d->Joints[0].maxLimit = 90;
    auto* ground = Engine::SceneObject::Create("Ground");
    ground->GetTransform()->SetPosition({0, -1.0f, 3});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({4, 1, 4});  // top 0.5 m below the hinge
    h.Step();
    std::vector<Orvik::DamageData> events;
    // Both listeners are added before the panel is loosened, so the first strike is not missed.
    rig.damage->OnDamageAction.Add({[&](const Orvik::DamageData& e) { events.push_back(e); }});
    int vehicleHits = 0;
    vehicle->CollisionAction.Add({[&](Orvik::VehicleController*, const Engine::Collision&) { ++vehicleHits; }});
    d->SetAsLoose();
    h.StepSeconds(1.0);
    EXPECT_GE(vehicleHits, 1);
    ASSERT_FALSE(events.empty()) << "falling 0.5 m it strikes at over 1 m/s";
    EXPECT_NEAR(events[0].DamagePoint.y, -0.5f, 0.1f) << "on the ground's top";
}

}  // namespace
