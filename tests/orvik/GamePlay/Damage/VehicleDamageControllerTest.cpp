/*
 * Drives VehicleDamageController through whole hits and checks dents, part health, the event queue
 * and both kinds of repair. A collision first has to pass a speed gate; a beginning one is then
 * processed inside OnCollision, while a lasting one is split into events that wait in a queue for
 * the physics steps. DoSetDamage and AddDamageToQueue go around the gate, and damage set directly
 * takes effect in FinalizeDamage or in the next physics step. Each test builds its own harness and
 * rig and steps once before the first hit, so no damage carries over between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/MoveableDO.h"
#include "tests/orvik/GamePlay/Damage/DamageFixture.h"

namespace {

using namespace DamageTest;
using Engine::Quaternion;
using Orvik::DamageData;

// Counts the events that took effect.
struct ActionLog {
    std::vector<DamageData> events;
    // The listener captures this, so the log must stay alive and must not be moved while the
    // controller can still raise events.
    void Listen(Orvik::VehicleDamageController& c) {
        c.OnDamageAction.Add({[this](const DamageData& d) { events.push_back(d); }});
    }
};

// Measures the controller's working vertices, not those of the mesh, and returns 0 for a record
// without vertices.
float Deepest(const Orvik::DamageMeshData& record) {  // metres a vertex moved
    float deepest = 0;
    for (size_t i = 0; i < record.Verts.size(); ++i)
        deepest = std::max(deepest, (record.Verts[i] - record.InitialVerts[i]).Magnitude());
    return deepest;
}

TEST(VehicleDamageController, SpeedGateLetsThroughOnlyCollisionsAboveOne) {
    struct Case {
        const char* what;
        float speed;       // m/s
        float impulse;     // N·s along -z
        float factor;      // DamageFactor
        bool lasting;
        bool passes;
    };
    // The gate compares speed times DamageFactor with 1, and exactly 1 does not pass: 2 m/s x 0.5
    // = 1 is stopped. A lasting collision may pass on its impulse x 0.001 instead, so 1500 N·s
    // counts as 1.5 and passes, while 900 counts as 0.9 and does not.
    const Case cases[] = {
        {"beginning exactly at 1", 1.0f, 0, 1, false, false},
        {"beginning just above 1", 1.01f, 0, 1, false, true},
        {"factor halves 2 m/s to exactly 1", 2.0f, 0, 0.5f, false, false},
        {"beginning ignores the impulse", 0.5f, 5000, 1, false, false},
        {"lasting passes on the impulse", 0.5f, 1500, 1, true, true},
        {"lasting with a small impulse", 0.5f, 900, 1, true, false},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        h.Step();
        rig.damage->DamageFactor = c.factor;
        ActionLog log;
        log.Listen(*rig.damage);
        auto rec = Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -c.speed}, 1, {0, 0, -c.impulse});
        rig.damage->OnCollision(rec, c.lasting);
        // A lasting collision shows up in the queue, as no physics step has run yet; a beginning
        // one has already been processed and shows up in the log.
        const size_t taken = c.lasting ? rig.damage->DamageQueue().size() : log.events.size();
        EXPECT_EQ(taken, c.passes ? 1u : 0u) << c.what;
    }
}

// Head-on at 10 m/s: u = clamp01(dir·n) x (dir·toCentre + 1) x 0.3 = 0.6, k = 0.006, so the vertex at
// the hit moves 10 x 0.006 x DeformMultiplier 0.3 = 0.018 m inward, along the mesh's own -z even when
// the vehicle is turned in the world.
TEST(VehicleDamageController, DentAtTheHitIsForceTimesUsefulnessInTheMeshAxes) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    // Turned by 90 degrees, the mesh's -z is no longer the world's, so a dent applied along world
    // axes would show up in moved.x.
    rig.root->GetTransform()->SetPositionAndRotation({5, 0, -3}, Quaternion::Euler(0, 90, 0));
    h.Step();
    auto* tr = rig.root->GetTransform();
    Orvik::CollisionRecord hit = Record(tr->TransformPoint({0, 0, kFront}), tr->TransformDirection({0, 0, -1}),
                                        tr->TransformDirection({0, 0, -10}));
    rig.damage->OnCollision(hit, false);

    const auto& record = rig.damage->DamageableMeshes().at(0);
    const auto& verts = record.Mesh->Vertices();
    // The vertex is looked up by its undamaged position, since the hit has already moved it; -1
    // means the box has no vertex at that point.
    int atHit = -1;
    for (size_t i = 0; i < record.InitialVerts.size(); ++i)
        if ((record.InitialVerts[i] - Vector3{0, 0, kFront}).SqrMagnitude() < 1e-8f) atHit = static_cast<int>(i);
    ASSERT_GE(atHit, 0);
    const Vector3 moved = verts[static_cast<size_t>(atHit)] - record.InitialVerts[static_cast<size_t>(atHit)];
    EXPECT_NEAR(moved.z, -0.018f, 1e-5f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-6f);
    // r = 3 x 10 / 50 = 0.6 m: the rear face and anything beyond the radius stay put.
    for (size_t i = 0; i < verts.size(); ++i) {
        // Distance is measured from the undamaged positions too, because those decide which
        // vertices the hit could reach.
        if ((record.InitialVerts[i] - Vector3{0, 0, kFront}).Magnitude() >= 0.6f) {
            ASSERT_EQ(verts[i].z, record.InitialVerts[i].z) << "vertex " << i;
        }
    }
    // The flag marks vertices not yet copied to the mesh, so after a beginning collision it must
    // be clear again.
    EXPECT_FALSE(record.Damaged) << "written back";
}

// Head-on at 20 m/s: mag 20, u 0.6, r = 1.2 m; a part at distance d takes 20 x 0.6 x (1 - d²/1.44).
TEST(VehicleDamageController, PartDamageFallsOffWithDistanceToTheHit) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    struct Case { float offset; float expected; };  // m along x from the hit, health points
    // At 0.6 m the share is 1 - 0.36/1.44 = 0.75, which makes 12 x 0.75 = 9 points. At 1.2 m, the
    // radius itself, the share is 0.
    const Case cases[] = {{0.0f, 12.0f}, {0.6f, 9.0f}, {1.19f, 12.0f * (1 - 1.19f * 1.19f / 1.44f)}, {1.2f, 0}, {2.0f, 0}};
    std::vector<Orvik::DamageableObject*> parts;
    for (const Case& c : cases) parts.push_back(rig.AddPart<Orvik::DamageableObject>("Part", {c.offset, 0, kFront}));
    h.Step();
    rig.damage->OnCollision(HeadOn(20), false);
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_NEAR(100.0f - parts[i]->Health, cases[i].expected, 1e-3f) << "part at " << cases[i].offset << " m";
}

TEST(VehicleDamageController, HitsThatMissTheVehicleDoNothing) {
    struct Case { const char* what; Vector3 normal; Vector3 force; };
    // Usefulness is clamp01(dir·n) x (dir·toCentre + 1) x 0.3. The first case has dir·n = -1,
    // which clamps to 0; the second has dir·toCentre = -1, which makes the middle factor 0. The
    // third is above 0 but too small to count, so such a hit is dropped before it is announced.
    const Case cases[] = {
        {"force against the normal", {0, 0, -1}, {0, 0, 10}},
        {"force straight away from the centre", {0, 0, 1}, {0, 0, 10}},
        // dir·n = 0.05 and dir·toCentre ≈ 0.05 give u ≈ 0.016.
        {"grazing along the surface", {0, 0, -1}, {9.99f, 0, -0.5f}},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
        h.Step();
        ActionLog log;
        log.Listen(*rig.damage);
        // DoSetDamage skips the gate and the queue, so whatever stops the event here is the
        // usefulness alone.
        rig.damage->DoSetDamage({{0, 0, kFront}, c.force, c.normal, 1, 1});
        rig.damage->FinalizeDamage();
        EXPECT_TRUE(log.events.empty()) << c.what;
        EXPECT_EQ(part->Health, 100.0f) << c.what;
        EXPECT_EQ(Deepest(rig.damage->DamageableMeshes()[0]), 0.0f) << c.what;
    }
}

TEST(VehicleDamageController, ForceIsClampedAndScaledByFactorAndMass) {
    // mag = min(|F|, 50) x DamageFactor x MassFactor; damage at the hit = mag x u (u = 0.6).
    struct Case { float speed; float factor; float massFactor; float expected; };
    // The clamp comes before the factors: 100 m/s becomes 50, times 0.5 is 25, times 0.6 is 15.
    // With the factor applied first, 100 x 0.5 = 50 would pass the clamp whole and give 30.
    const Case cases[] = {{100, 1, 1, 30}, {50, 1, 1, 30}, {100, 0.5f, 1, 15}, {40, 1, 0.5f, 12}};
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
        h.Step();
        rig.damage->DamageFactor = c.factor;
        rig.damage->DoSetDamage({{0, 0, kFront}, {0, 0, -c.speed}, {0, 0, -1}, c.massFactor, 1});
        rig.damage->FinalizeDamage();
        EXPECT_NEAR(100.0f - part->Health, c.expected, 1e-3f) << c.speed << " m/s, factor " << c.factor;
    }
}

TEST(VehicleDamageController, MassFactorSoftensHitsByMuchLighterBodies) {
    struct Case { const char* what; bool hasBody; bool kinematic; float mass; float expected; };
    // At a tenth of the vehicle's mass or less, the factor is the square root of the mass ratio:
    // 0.01 gives 0.1. Just above a tenth it jumps to 1. Bodies that are static or kinematic keep 1
    // whatever their mass, so a light kinematic body hits with full force.
    const Case cases[] = {
        {"static", false, false, 0, 1},
        {"10 % dynamic", true, false, 100, std::sqrt(0.1f)},
        {"11 % dynamic", true, false, 110, 1},
        {"light kinematic", true, true, 10, 1},
        {"1 % dynamic", true, false, 10, 0.1f},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        h.Step();
        auto rec = HeadOn(5);
        rec.otherHasBody = c.hasBody;
        rec.otherIsKinematic = c.kinematic;
        rec.otherMass = c.mass;
        // Passed as lasting so that the event stays in the queue, where its MassFactor can be
        // read.
        rig.damage->OnCollision(rec, true);
        ASSERT_EQ(rig.damage->DamageQueue().size(), 1u) << c.what;
        EXPECT_NEAR(rig.damage->DamageQueue().front().MassFactor, c.expected, 1e-5f) << c.what;
    }
}

TEST(VehicleDamageController, LastingContactsAreQueuedAndPointIntoTheVehicle) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    h.Step();
    auto& d = *rig.damage;
    // Five contacts: three events of a third each; a relative velocity pointing out of the front is flipped.
    d.OnCollision(Record({0, 0, kFront}, {0, 0, -1}, {0, 0, 3}, 5), true);
    ASSERT_EQ(d.DamageQueue().size(), 3u);
    for (const DamageData& e : d.DamageQueue()) {
        // The multiplier shares one collision out over the events made from it, three here, so
        // more contacts do not add up to more damage.
        EXPECT_FLOAT_EQ(e.DamageMultiplier, 1.0f / 3.0f);
        // Force and normal are turned round together: the velocity of +3 becomes -3, and the
        // normal (0, 0, -1) becomes (0, 0, 1).
        EXPECT_EQ(e.DamageForce, (Vector3{0, 0, -3}));
        EXPECT_EQ(e.SurfaceNormal, (Vector3{0, 0, 1}));
    }
    // Impulse larger than the velocity: the force is impulse x 0.001 clamped to 35, along the impulse.
    d.OnCollision(Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -0.2f}, 1, {0, 0, -80000}), true);
    EXPECT_EQ(d.DamageQueue().back().DamageForce, (Vector3{0, 0, -35}));
    EXPECT_EQ(d.DamageQueue().back().SurfaceNormal, (Vector3{0, 0, -1}));
    // Equal velocity and scaled impulse: an event without force.
    d.OnCollision(Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -2}, 1, {0, 0, -2000}), true);
    EXPECT_EQ(d.DamageQueue().back().DamageForce, Vector3::zero());
    EXPECT_EQ(d.DamageQueue().size(), 5u) << "nothing processed before the next physics step";
}

TEST(VehicleDamageController, QueueIsBoundedAndDrainsOldestFirstThreePerStep) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    h.Step();
    auto& d = *rig.damage;
    // Two contacts first, then threes: 2, 5, ..., 200, and one more collision goes in at 200.
    d.OnCollision(Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -2}, 2), true);
    // The size is checked once per collision, before its events go in. After the first two events,
    // 66 collisions bring the queue to 2 + 66 x 3 = 200, the next one still fits and makes 203,
    // and the remaining 33 are dropped.
    for (int i = 0; i < 100; ++i) d.OnCollision(Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -2}, 3), true);
    EXPECT_EQ(d.DamageQueue().size(), 203u);

    // The contacts' points tell the order in which events are processed.
    ActionLog log;
    // Listening starts only now, and nothing has been processed so far, so the log holds just the
    // events of the one physics step below.
    log.Listen(d);
    h.StepFixed(1);
    EXPECT_EQ(d.DamageQueue().size(), 200u);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].DamagePoint, (Vector3{0, 0, kFront}));
    // The second contact of a collision lies 0.1 m beside the first. The starting pair therefore
    // reads 0, 0.1, and the third event is back at 0 because it opens the next collision.
    EXPECT_EQ(log.events[1].DamagePoint, (Vector3{0.1f, 0, kFront}));
    EXPECT_EQ(log.events[2].DamagePoint, (Vector3{0, 0, kFront})) << "the first of the next collision";
    // Below the limit again, a new collision is taken.
    d.OnCollision(Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -2}, 3), true);
    EXPECT_EQ(d.DamageQueue().size(), 203u);
}

TEST(VehicleDamageController, PartTakesTheLargestDamageOfOneCheckOnce) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
    h.Step();
    // Counts the health changes, which tells one loss of 12 from a loss of 6 followed by another
    // 6.
    int changes = 0;
    part->OnChangeHealthAction.Add({[&](float) { ++changes; }});
    rig.damage->OnCollision(HeadOn(10), true);  // 10 x 0.6 = 6
    rig.damage->OnCollision(HeadOn(20), true);  // 12
    // Both queued events are processed in this one step. The part keeps the larger damage, 12
    // rather than 6 + 12 = 18, and loses it once at the end.
    h.StepFixed(1);
    EXPECT_NEAR(part->Health, 88.0f, 1e-3f);
    EXPECT_EQ(changes, 1);
}

TEST(VehicleDamageController, MovablePartsArePushedAlongTheHit) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    // The part sits exactly at the hit, where the falloff is full, so its shift can be compared
    // with that of the vertex there.
    auto* part = rig.AddPart<Orvik::MoveableDO>("Mirror", {0, 0, kFront});
    h.Step();
    rig.damage->OnCollision(HeadOn(10), false);
    // Pushed like a vertex at the hit: 10 x 0.006 x 0.3 = 0.018 m inward.
    EXPECT_NEAR(part->GetTransform()->LocalPosition().z, kFront - 0.018f, 1e-5f);
}

TEST(VehicleDamageController, DirectDamageLandsAtTheNextPassAndARepairClearsIt) {
    for (bool repair : {false, true}) {
        Engine::Testing::Harness h;
        Rig rig = BuildRig();
        auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
        h.Step();
        // The damage is only pending after this call: 10 x 0.6 = 6 points would be taken in the
        // next physics step, leaving 94.
        rig.damage->DoSetDamage({{0, 0, kFront}, {0, 0, -10}, {0, 0, -1}, 1, 1});
        // The repair has to drop the pending damage as well; otherwise the step below would dent
        // the car that was just restored.
        if (repair) rig.damage->RestoreCar();
        h.StepFixed(1);
        EXPECT_NEAR(part->Health, repair ? 100.0f : 94.0f, 1e-3f) << (repair ? "repaired" : "explosion");
        EXPECT_EQ(Deepest(rig.damage->DamageableMeshes()[0]) > 0.0f, !repair);
    }
}

TEST(VehicleDamageController, ZeroDamageFactorStillAnnouncesButChangesNothing) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
    h.Step();
    rig.damage->DamageFactor = 0;
    ActionLog log;
    log.Listen(*rig.damage);
    // 30 x 0 = 0 does not exceed 1, so the gate stops the collision before any event is made.
    rig.damage->OnCollision(HeadOn(30), false);
    EXPECT_TRUE(log.events.empty()) << "collisions do not pass the gate";
    // Queued directly, the event meets no gate. Its usefulness of 0.6 does not depend on
    // DamageFactor, so it is announced, but its magnitude of 30 x 0 leaves nothing to apply.
    rig.damage->AddDamageToQueue({{0, 0, kFront}, {0, 0, -30}, {0, 0, -1}, 1, 1});
    h.StepFixed(1);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_EQ(part->Health, 100.0f);
    EXPECT_EQ(Deepest(rig.damage->DamageableMeshes()[0]), 0.0f);
}

TEST(VehicleDamageController, OnlyADentedColliderIsGivenItsNewShape) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    // Two separate shapes of the same size, so that comparing pointers tells whether a collider
    // still uses its own one.
    auto frontShape = Engine::PrimitiveMeshes::Box({1.8f, 0.4f, 0.3f}, 4);
    auto rearShape = Engine::PrimitiveMeshes::Box({1.8f, 0.4f, 0.3f}, 4);
    // Half of the 0.3 m depth is taken off, which puts the collider's outer face exactly at the
    // front, where the hit lands.
    auto* front = rig.AddMeshCollider("Front Collider", {0, 0, kFront - 0.15f}, frontShape);
    auto* rear = rig.AddMeshCollider("Rear Collider", {0, 0, -kFront + 0.15f}, rearShape);
    h.Step();
    // One record for the body mesh and one for each collider; the front collider's is at index 1.
    ASSERT_EQ(rig.damage->DamageableMeshes().size(), 3u);
    rig.damage->OnCollision(HeadOn(10), false);
    // The dent goes into a copy, since the authored shape may be shared with other colliders.
    EXPECT_NE(front->SharedMesh(), frontShape) << "the dented copy replaces the authored shape";
    EXPECT_EQ(front->SharedMesh(), rig.damage->DamageableMeshes()[1].Mesh);
    EXPECT_EQ(rear->SharedMesh(), rearShape) << "untouched";
    // The corners are 0.9 m to the side, beyond the 0.6 m radius, so the bounds may keep their
    // front edge. The check only asks that they did not grow.
    EXPECT_LT(front->SharedMesh()->GetBounds().Max().z, frontShape->GetBounds().Max().z + 1e-6f);
}

TEST(VehicleDamageController, WithoutMeshesItLogsAndCentresOnTheBody) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture logs;
    Rig rig = BuildRig(false);
    // Set off the origin, so that a centre taken from the body differs from a default of zero.
    rig.body->SetCenterOfMass({0, 0.3f, 0.5f});
    auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
    h.Step();
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error, "DeformMeshes not found"), 1);
    EXPECT_EQ(rig.damage->LocalCenterPoint(), (Vector3{0, 0.3f, 0.5f}));
    // Parts are damaged apart from the meshes, so an empty mesh list must not end the processing
    // early.
    rig.damage->OnCollision(HeadOn(10), false);
    EXPECT_LT(part->Health, 100.0f) << "parts are still damaged";
}

TEST(VehicleDamageController, NonFiniteEventIsRefusedWithOneWarning) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture logs;
    Rig rig = BuildRig();
    auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
    h.Step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Every ordered comparison with NaN is false, so limits and thresholds alone would not
    // reliably stop this force; it has to be refused by an explicit check before it reaches health
    // or vertices.
    rig.damage->DoSetDamage({{0, 0, kFront}, {0, 0, nan}, {0, 0, -1}, 1, 1});
    h.StepFixed(1);
    EXPECT_EQ(logs.Count(Engine::LogLevel::Warning, "non-finite"), 1);
    EXPECT_EQ(part->Health, 100.0f);
}

TEST(VehicleDamageController, InstantRestoreBringsShapeMassAndPartsBack) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
    h.Step();
    rig.damage->OnCollision(HeadOn(30), false);
    // Changes the mass by hand, so the check below shows that the repair sets it back to its
    // starting value.
    rig.body->SetMass(700);
    const float y = rig.body->Position().y;
    ASSERT_GT(Deepest(rig.damage->DamageableMeshes()[0]), 0.0f);
    rig.damage->ForceRestoreCar();
    const auto& record = rig.damage->DamageableMeshes()[0];
    EXPECT_EQ(record.Mesh->Vertices(), record.InitialVerts);
    EXPECT_EQ(part->Health, 100.0f);
    EXPECT_EQ(rig.body->Mass(), kBodyMass);
    // The height is read after a physics step, while the shape, the health and the mass are
    // already back when ForceRestoreCar returns.
    h.StepFixed(1);
    EXPECT_NEAR(rig.body->Position().y, y + 1.0f, 1e-3f) << "lifted 1 m";
}

// Defaults: the lift takes 0.25 s of physics time, then the blend 1 / SmoothRestoreSpeed = 0.5 s.
TEST(VehicleDamageController, SmoothRestoreLiftsThenBlendsTheShapeBack) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    rig.damage->SmoothMeshRestore = true;
    // Tilted about x and z as well as turned about y, to show that the repair removes the tilt and
    // keeps the heading.
    rig.root->GetTransform()->SetRotation(Quaternion::Euler(10, 30, 5));
    h.Step();
    rig.damage->OnCollision(HeadOn(30), false);
    const float y = rig.body->Position().y;
    rig.damage->RestoreCar();
    // While the repair moves the body it is kinematic, so forces and gravity do not act on it; it
    // must become dynamic again at the end.
    EXPECT_TRUE(rig.body->IsKinematic());
    // 0.2 s is short of the 0.25 s lift, so the blend has not begun and the dent is still whole.
    h.StepSeconds(0.2);
    const auto& record = rig.damage->DamageableMeshes()[0];
    EXPECT_GT(Deepest(record), 0.0f) << "still lifting";
    // Together 0.8 s, just over the 0.25 + 0.5 = 0.75 s that the lift and the blend take.
    h.StepSeconds(0.6);
    EXPECT_EQ(record.Mesh->Vertices(), record.InitialVerts);
    EXPECT_FALSE(rig.body->IsKinematic());
    EXPECT_NEAR(rig.body->Position().y, y + 1.0f, 1e-3f);
    const Vector3 e = rig.root->GetTransform()->EulerAngles();
    EXPECT_NEAR(e.y, 30.0f, 0.1f) << "heading kept";
    // Brings the angle into a range around 0, since a level car may report 359.95 degrees: 359.95
    // + 180 = 539.95, modulo 360 is 179.95, minus 180 is -0.05.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f) << "levelled";
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.1f) << "levelled";
}

TEST(VehicleDamageController, SmoothRestoreWithoutASpeedFinishesAtOnce) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    rig.damage->SmoothMeshRestore = true;
    // The blend lasts 1 / SmoothRestoreSpeed, which has no finite value at 0; without a special
    // case the car could stay kinematic and dented.
    rig.damage->SmoothRestoreSpeed = 0;
    h.Step();
    rig.damage->OnCollision(HeadOn(30), false);
    rig.damage->RestoreCar();
    h.Step(3);
    const auto& record = rig.damage->DamageableMeshes()[0];
    EXPECT_EQ(record.Mesh->Vertices(), record.InitialVerts);
    EXPECT_FALSE(rig.body->IsKinematic());
}

}  // namespace
