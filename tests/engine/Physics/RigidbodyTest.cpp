#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixtures.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Testing/LogCapture.h"

using namespace PhysicsTest;
using Engine::Rigidbody;

TEST(RigidbodyScenario, DropFromTenMetresLandsAtFreeFallTime) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    Rigidbody* box = DynamicBox({0, 10.5f, 0});  // bottom face 10 m above the ground
    const float expected = std::sqrt(2.0f * 10.0f / kG);  // 1.428 s
    float landed = -1.0f;
    for (int i = 1; i <= 200 && landed < 0; ++i) {
        h.StepFixed(1);
        if (box->Position().y < 0.5f + 0.05f) landed = i * kDt;
    }
    ASSERT_GT(landed, 0.0f);
    Figure("landing_time_s", landed, expected);
    EXPECT_NEAR(landed, expected, kDt);
}

TEST(RigidbodyScenario, BoxRestsBelowFrictionAngleAndSlidesAboveIt) {
    // Friction 0.5 on both surfaces (friction angle 26.6°). Below it the box stays; above it slides
    // with a = g (sin θ - μ cos θ).
    struct Case {
        float slopeDegrees;
        bool slides;
    } cases[] = {{20.0f, false}, {40.0f, true}};
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        Engine::PhysicMaterial m;
        m.dynamicFriction = m.staticFriction = 0.5f;
        const float pitch = -k.slopeDegrees;  // +Z climbs
        Engine::BoxCollider* ground = Ground(0.0f, pitch, {20, 2, 60});
        ground->SetMaterial(m);
        Quaternion q = Quaternion::Euler(pitch, 0, 0);
        Rigidbody* box = DynamicBox(q * Vector3{0, 0.5f, 0}, {1, 1, 1}, 10.0f, "Box", q);
        box->GetComponent<Engine::BoxCollider>()->SetMaterial(m);
        h.StepFixed(25);  // settle on the slope
        const Vector3 p0 = box->Position();
        const float v0 = box->Velocity().Magnitude();
        h.StepFixed(50);
        const float t = 1.0f;
        const float travelled = (box->Position() - p0).Magnitude();
        if (!k.slides) {
            EXPECT_LT(travelled, 0.01f) << k.slopeDegrees;
        } else {
            const float th = k.slopeDegrees * 3.14159265f / 180.0f;
            const float a = kG * (std::sin(th) - 0.5f * std::cos(th));  // 2.55 m/s^2 at 40°
            const float expected = v0 * t + 0.5f * a * t * t;
            Figure("slide_distance_1s_m", travelled, expected);
            EXPECT_NEAR(travelled, expected, 0.1f * expected) << k.slopeDegrees;
            EXPECT_LT(box->Position().z, p0.z);  // downhill
        }
    }
}

TEST(RigidbodyScenario, ForceModesAndPointVelocity) {
    Engine::Testing::Harness h;
    Rigidbody* rb = DynamicBox({0, 0, 0}, {1, 1, 1}, 2.0f);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.0f);
    struct Case {
        Engine::ForceMode mode;
        Vector3 input;
        float expectedSpeed;  // m/s after one step
    } cases[] = {
        {Engine::ForceMode::Force, {10, 0, 0}, 10.0f / 2.0f * 0.02f},
        {Engine::ForceMode::Acceleration, {10, 0, 0}, 10.0f * 0.02f},
        {Engine::ForceMode::Impulse, {10, 0, 0}, 10.0f / 2.0f},
        {Engine::ForceMode::VelocityChange, {10, 0, 0}, 10.0f},
    };
    for (const Case& k : cases) {
        rb->SetVelocity({});
        rb->AddForce(k.input, k.mode);
        h.StepFixed(1);
        EXPECT_NEAR(rb->Velocity().x, k.expectedSpeed, 1e-4f) << static_cast<int>(k.mode);
    }
    rb->SetVelocity({});
    rb->SetAngularVelocity({0, 2.0f, 0});  // rad/s, turning +Z towards +X
    const Vector3 v = rb->GetPointVelocity(rb->WorldCenterOfMass() + Vector3{0, 0, 1});
    EXPECT_NEAR(v.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST(RigidbodyScenario, ExplosionPushesAwayAndFadesWithDistance) {
    Engine::Testing::Harness h;
    Rigidbody* near = DynamicBox({2, 0, 0}, {1, 1, 1}, 1.0f, "Near");
    Rigidbody* far = DynamicBox({0, 0, 20}, {1, 1, 1}, 1.0f, "Far");
    near->SetUseGravity(false);
    far->SetUseGravity(false);
    near->AddExplosionForce(10.0f, {0, 0, 0}, 6.0f, 0.0f, Engine::ForceMode::VelocityChange);
    far->AddExplosionForce(10.0f, {0, 0, 0}, 6.0f, 0.0f, Engine::ForceMode::VelocityChange);
    // Nearest point of the near box is 1.5 m out: 10 x (1 - 1.5 / 6) = 7.5 m/s along +X.
    EXPECT_NEAR(near->Velocity().x, 7.5f, 1e-3f);
    EXPECT_EQ(far->Velocity().Magnitude(), 0.0f);
}

TEST(RigidbodyScenario, KinematicMoveCarriesWhatRestsOnIt) {
    Engine::Testing::Harness h;
    auto* lift = DynamicBox({0, -0.5f, 0}, {10, 1, 10}, 1.0f, "Lift");
    lift->SetIsKinematic(true);
    Rigidbody* crate = DynamicBox({0, 0.5f, 0}, {1, 1, 1}, 5.0f, "Crate");
    h.StepFixed(10);
    for (int i = 0; i < 100; ++i) {
        lift->MovePosition(lift->Position() + Vector3{0.02f, 0.01f, 0.0f});  // 1 m/s sideways, 0.5 m/s up
        h.StepFixed(1);
    }
    EXPECT_NEAR(lift->Position().x, 2.0f, 1e-4f);
    // Bullet's box-on-box friction lets the crate creep back a little on a moving platform; it is
    // still carried along and up.
    EXPECT_NEAR(crate->Velocity().x, 1.0f, 0.15f);
    EXPECT_NEAR(crate->Position().x, 2.0f, 0.3f);
    EXPECT_NEAR(crate->Position().y - lift->Position().y, 1.0f, 0.05f);
}

TEST(RigidbodyScenario, ChildBodySplitsOffAndMergesBackWithoutParentJump) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    Rigidbody* parent = DynamicBox({0, 0.5f, 0}, {2, 1, 4}, 100.0f, "Parent");
    auto* doorObj = Engine::SceneObject::Create("Door", parent->GetTransform());
    doorObj->GetTransform()->SetLocalPosition({1.25f, 0.6f, 0.0f});  // beside the body, off the ground
    doorObj->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 1.0f, 1.0f});
    h.StepFixed(50);
    const Vector3 comBefore = parent->CenterOfMass();
    EXPECT_GT(comBefore.x, 0.01f);  // the door's volume pulls the centre of mass its way

    const Vector3 rest = parent->Position();
    auto* doorBody = doorObj->AddComponent<Engine::Rigidbody>();
    h.StepFixed(1);
    EXPECT_LT((parent->Position() - rest).Magnitude(), 1e-3f);
    EXPECT_NEAR(parent->CenterOfMass().x, 0.0f, 1e-4f);
    auto* doorCollider = doorObj->GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(doorCollider->AttachedRigidbody(), doorBody);
    h.StepFixed(30);  // the free door drops to the ground beside the body
    EXPECT_NEAR(doorObj->GetTransform()->Position().y, 0.5f, 0.02f);

    // Put it back in place and remove its body: its collider is the parent's again.
    doorObj->GetTransform()->SetLocalPosition({1.25f, 0.6f, 0.0f});
    doorObj->GetTransform()->SetLocalRotation(Quaternion::identity());
    doorBody->SetIsKinematic(true);
    h.StepFixed(1);
    const Vector3 before = parent->Position();
    Engine::Destroy(doorBody);
    h.Step();  // destruction happens at the end of the frame
    h.StepFixed(1);
    EXPECT_EQ(doorCollider->AttachedRigidbody(), parent);
    EXPECT_LT((parent->Position() - before).Magnitude(), 1e-3f);
    EXPECT_NEAR(parent->CenterOfMass().x, comBefore.x, 1e-4f);
}

TEST(RigidbodyScenario, RestingBodySleepsAndWakesWhenPushedOrHit) {
    Engine::Testing::Harness h;
    Ground(0.0f);
    Rigidbody* box = DynamicBox({0, 0.5f, 0});
    h.StepFixed(150);
    EXPECT_TRUE(box->IsSleeping());
    box->AddForce({0, 0, 2.0f}, Engine::ForceMode::Impulse);
    EXPECT_FALSE(box->IsSleeping());
    h.StepFixed(1);
    EXPECT_GT(box->Position().z, 0.02f);

    // Asleep again, then something falls on it.
    h.StepFixed(200);
    ASSERT_TRUE(box->IsSleeping());
    const float z = box->Position().z;
    Rigidbody* hammer = DynamicBox({0, 3.0f, z + 0.45f}, {1, 1, 1}, 20.0f, "Hammer");
    bool woke = false;
    for (int i = 0; i < 60; ++i) {
        h.StepFixed(1);
        woke = woke || !box->IsSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_LT(hammer->Position().y, 1.6f);  // landed on (or beside) the box, not hovering
    // A teleport moves a sleeping body too.
    h.StepFixed(300);
    box->SetPosition({10, 0.5f, 0});
    h.StepFixed(1);
    EXPECT_NEAR(box->Position().x, 10.0f, 0.01f);
}

TEST(RigidbodyScenario, ChildBodyMovesOnItsOwnWhileItsParentBodyMoves) {
    Engine::Testing::Harness h;
    // The child's body exists before its parent's, as when a template builds leaves first.
    auto* parentObj = Engine::SceneObject::Create("Parent");
    parentObj->AddComponent<Engine::BoxCollider>()->SetSize({2, 1, 4});
    auto* partObj = Engine::SceneObject::Create("Part", parentObj->GetTransform());
    partObj->GetTransform()->SetLocalPosition({0, 3, 0});
    partObj->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* part = partObj->AddComponent<Rigidbody>();
    part->SetUseGravity(false);
    auto* parent = parentObj->AddComponent<Rigidbody>();
    parent->SetMass(100.0f);
    parent->SetUseGravity(false);
    h.StepFixed(1);
    parent->SetVelocity({5, 0, 0});
    h.StepFixed(50);
    // The parent travelled 5 m; the part, at rest in the world, stayed where it was.
    EXPECT_NEAR(parent->Position().x, 5.0f, 0.01f);
    EXPECT_LT((partObj->GetTransform()->Position() - Vector3{0, 3, 0}).Magnitude(), 1e-3f);
    // Moving the parent's transform by hand carries the child body with it.
    parent->GetTransform()->SetPosition({20, 0, 0});
    h.StepFixed(1);
    EXPECT_NEAR(partObj->GetTransform()->Position().x, 15.0f, 0.01f);
}

TEST(RigidbodyScenario, ReparentedColliderJoinsAndLeavesTheBody) {
    Engine::Testing::Harness h;
    Rigidbody* body = DynamicBox({0, 0, 0}, {1, 1, 1}, 1.0f, "Body");
    body->SetUseGravity(false);
    auto* plate = Engine::SceneObject::Create("Plate");
    plate->GetTransform()->SetPosition({2, 0, 0});
    auto* box = plate->AddComponent<Engine::BoxCollider>();
    h.StepFixed(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    plate->GetTransform()->SetParent(body->GetTransform(), true);
    h.StepFixed(1);
    EXPECT_EQ(box->AttachedRigidbody(), body);
    EXPECT_NEAR(body->CenterOfMass().x, 1.0f, 1e-4f);  // two equal boxes: halfway
    plate->GetTransform()->SetParent(nullptr, true);
    h.StepFixed(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_NEAR(body->CenterOfMass().x, 0.0f, 1e-4f);
}

// A travelling body's colliders keep their place on it; a collider moved on the body in steps each
// too small to count on its own still ends where it was put.
TEST(RigidbodyScenario, ColliderMovedOnATravellingBodyInTinyStepsEndsWhereItWasPut) {
    Engine::Testing::Harness h;
    Rigidbody* body = DynamicBox({0, 0, 400}, {1, 1, 1}, 100.0f, "Body");
    body->SetUseGravity(false);
    auto* plateObj = Engine::SceneObject::Create("Plate", body->GetTransform());
    plateObj->GetTransform()->SetLocalPosition({0, 3, 0});
    plateObj->AddComponent<Engine::BoxCollider>()->SetSize({1, 0.2f, 1});
    h.StepFixed(1);
    body->SetVelocity({0, 0, 20});
    body->SetAngularVelocity({0, 0.3f, 0});
    for (int i = 0; i < 100; ++i) {  // 0.05 mm a step, 5 mm in all
        plateObj->GetTransform()->SetLocalPosition({0, 3 + 0.00005f * static_cast<float>(i + 1), 0});
        h.StepFixed(1);
    }
    // The plate's top face, from straight above its centre: 3.005 + 0.1 m above the body's.
    Engine::Physics::SyncTransforms();
    const Vector3 centre = plateObj->GetTransform()->Position();
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(centre + Vector3{0, 5, 0}, Vector3::down(), hit, 10.0f));
    EXPECT_NEAR(hit.point.y - body->Position().y, 3.105f, 1e-3f);
}

// A body of no mass would be flung off by its first contact; the last good mass stays.
TEST(Rigidbody, MassOfZeroNegativeOrNaNIsRefusedWithOneError) {
    for (float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Engine::Testing::Harness h;
        Ground(0.0f);
        Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1}, 40.0f);
        h.StepFixed(5);
        Engine::Testing::LogCapture log;
        box->SetMass(bad);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << bad;
        EXPECT_EQ(box->Mass(), 40.0f) << bad;
        // Still resting where it was, as a 40 kg box would.
        h.StepFixed(50);
        EXPECT_NEAR(box->Position().y, 0.5f, 0.02f) << bad;
        EXPECT_LT(box->Velocity().Magnitude(), 0.05f) << bad;
    }
}
