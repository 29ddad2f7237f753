/*
 * Checks which collision and trigger callbacks a physics step delivers and with what data, then
 * what ray and overlap queries find and how layer rules filter contacts. Recorder components write
 * the callbacks down while the harness steps, and the tests compare the logs afterwards. Scenes
 * are built from static boxes and dynamic bodies after the Harness exists, and positions are
 * chosen so that distances and times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixtures.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"

using namespace PhysicsTest;
using Engine::Collider;
using Engine::Rigidbody;

namespace {

// Records every physics callback its object receives.
struct Recorder : Engine::Component {
    // Enter and exit events in order of arrival; tests compare the whole list, so a repeated or
    // unexpected event fails too.
    std::vector<std::string> log;
    // Copies, so that a collision can still be examined after the step that reported it.
    std::vector<Engine::Collision> enters;
    // Counted apart from the log, because stays repeat for as long as contact lasts and would
    // swamp the enter and exit order.
    int stays = 0;
    void OnCollisionEnter(const Engine::Collision& c) override {
        log.push_back("enter");
        enters.push_back(c);
    }
    void OnCollisionStay(const Engine::Collision&) override { ++stays; }
    void OnCollisionExit(const Engine::Collision&) override { log.push_back("exit"); }
    void OnTriggerEnter(Collider& other) override { log.push_back("tenter:" + other.GetSceneObject()->GetName()); }
    void OnTriggerExit(Collider& other) override { log.push_back("texit:" + other.GetSceneObject()->GetName()); }
};

// Adds a collider but no Rigidbody, which is what makes the box static.
Engine::BoxCollider* StaticBox(const char* name, Vector3 position, Vector3 size, bool trigger) {
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform()->SetPosition(position);
    auto* b = o->AddComponent<Engine::BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    return b;
}

}  // namespace

TEST(PhysicsEvents, TriggerEnterAndExitOncePerPassOnBothSides) {
    // A moving body through a static trigger; a moving trigger through a static trigger; a
    // kinematic trigger through a static solid.
    struct Case {
        const char* what;
        bool moverTrigger, moverKinematic, zoneTrigger;
    } cases[] = {
        {"body through trigger", false, false, true},
        {"trigger through trigger", true, false, true},
        {"kinematic trigger through solid", true, true, false},
    };
    for (const Case& k : cases) {
        Engine::Testing::Harness h;
        // The zone spans z 9 to 11. With its half metre on either side, the mover overlaps it from
        // about z 8.5 to 11.5, well inside the 20 m run.
        Engine::BoxCollider* zone = StaticBox("Zone", {0, 0, 10}, {4, 4, 2}, k.zoneTrigger);
        auto* zoneRec = zone->GetSceneObject()->AddComponent<Recorder>();
        Rigidbody* mover = DynamicBox({0, 0, 0}, {1, 1, 1}, 1.0f, "Mover");
        mover->GetComponent<Engine::BoxCollider>()->SetIsTrigger(k.moverTrigger);
        // Without this a dynamic mover would fall away from the zone's axis before reaching it.
        mover->SetUseGravity(false);
        mover->SetIsKinematic(k.moverKinematic);
        auto* moverRec = mover->GetSceneObject()->AddComponent<Recorder>();
        for (int i = 0; i < 100; ++i) {  // 20 m at 10 m/s: in and out again
            // A kinematic body is moved by target position: 0.2 m per 0.02 s step matches the 10
            // m/s of the others. Their velocity is set anew every step, so nothing can slow them.
            if (k.moverKinematic) mover->MovePosition(mover->Position() + Vector3{0, 0, 0.2f});
            else mover->SetVelocity({0, 0, 10.0f});
            h.StepFixed(1);
        }
        EXPECT_EQ(zoneRec->log, (std::vector<std::string>{"tenter:Mover", "texit:Mover"})) << k.what;
        EXPECT_EQ(moverRec->log, (std::vector<std::string>{"tenter:Zone", "texit:Zone"})) << k.what;
    }
}

TEST(PhysicsEvents, CollisionReportsImpulseAndPreSolveRelativeVelocity) {
    Engine::Testing::Harness h;
    Engine::BoxCollider* ground = Ground(0.0f);
    auto* groundRec = ground->GetSceneObject()->AddComponent<Recorder>();
    const float mass = 4.0f;
    Rigidbody* box = DynamicBox({0, 5.5f, 0}, {1, 1, 1}, mass);
    auto* rec = box->GetSceneObject()->AddComponent<Recorder>();
    Vector3 before, after;
    // Stops after the step that first reports contact, so before and after hold the velocities on
    // either side of that step. The fall takes about 1 s, or 50 steps; 150 is only a bound.
    for (int i = 0; i < 150 && rec->enters.empty(); ++i) {
        before = box->Velocity();
        h.StepFixed(1);
        after = box->Velocity();
    }
    ASSERT_EQ(rec->enters.size(), 1u);
    const Engine::Collision& c = rec->enters[0];
    // Impact speed after 5 m of fall: sqrt(2 g h) = 9.9 m/s. The ground is still, so the relative
    // velocity (other minus this) points up at the impact speed.
    const float impact = std::sqrt(2.0f * kG * 5.0f);
    Figure("relative_velocity_mps", c.RelativeVelocity().y, impact);
    // The tight tolerance pins the reported value to the velocity at the start of the step, before
    // gravity or the solver changed it.
    EXPECT_NEAR(c.RelativeVelocity().y, -before.y, 1e-4f);
    // One step of gravity is 9.81 x 0.02 = 0.196 m/s, the most that stepping should shift the
    // impact speed.
    EXPECT_NEAR(c.RelativeVelocity().y, impact, 0.2f);
    // The solver's impulse stopped the box and cancelled this step's gravity: m (dv - g dt).
    const float expectedImpulse = mass * ((after.y - before.y) + kG * kDt);
    Figure("impulse_Ns", c.Impulse().y, expectedImpulse);
    EXPECT_NEAR(c.Impulse().y, expectedImpulse, 0.05f * expectedImpulse);
    EXPECT_GT(c.Impulse().y, 0.0f);
    // Without a contact the loop below would check nothing and still pass.
    ASSERT_GT(c.ContactCount(), 0);
    for (const auto& p : c.Contacts()) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);  // into this body: up
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.otherCollider.Get(), ground);
    }
    EXPECT_EQ(c.GetCollider(), ground);
    // The ground has a collider but no body, so the collision names none.
    EXPECT_EQ(c.GetRigidbody(), nullptr);
    EXPECT_EQ(c.GetSceneObject(), ground->GetSceneObject());
    // The static side hears about it too, with the normal into itself.
    ASSERT_EQ(groundRec->enters.size(), 1u);
    EXPECT_NEAR(groundRec->enters[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundRec->enters[0].GetRigidbody(), box);

    h.StepFixed(10);
    // Ten resting steps should give a stay apiece; one is allowed to be missing.
    EXPECT_GE(rec->stays, 9);
    // At 8 m/s the box rises about 1.4 m in the 0.2 s that follow, so it is clear of the ground
    // and has not come back. The log then holds one enter and one exit, which also shows that
    // contact never flickered at rest.
    box->SetVelocity({0, 8.0f, 0});
    h.StepFixed(10);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "exit"}));
}

namespace {
// On touching the ground, turns its own collider off and drops a new body: changes that must wait
// until the dispatch is over.
struct Mutator : Engine::Component {
    Engine::Rigidbody* spawned = nullptr;
    void OnCollisionEnter(const Engine::Collision& c) override {
        // The box lands a second time, on the floor below. Without this guard it would switch that
        // off as well and spawn another body.
        if (spawned) return;
        // GetCollider() is the collider that was hit, here the ground's.
        c.GetCollider()->SetEnabled(false);
        spawned = DynamicBox({5, 3, 0}, {1, 1, 1}, 1.0f, "Spawned");
    }
};
}  // namespace

TEST(PhysicsEvents, HandlersMayChangeTheWorld) {
    Engine::Testing::Harness h;
    // The ground is only 4 m wide, so the body spawned at x 5 misses it; the larger floor 5 m
    // lower catches what falls.
    Engine::BoxCollider* ground = Ground(0.0f, 0.0f, {4, 2, 4});
    Ground(-5.0f, 0.0f, {40, 2, 40}, "Floor");
    Rigidbody* box = DynamicBox({0, 1.0f, 0}, {1, 1, 1}, 1.0f);
    auto* m = box->GetSceneObject()->AddComponent<Mutator>();
    h.StepFixed(100);
    ASSERT_NE(m->spawned, nullptr);
    EXPECT_FALSE(ground->Enabled());
    // With the ground gone the box fell to the floor, and the spawned body fell too.
    EXPECT_NEAR(box->Position().y, -4.5f, 0.05f);
    EXPECT_LT(m->spawned->Position().y, 3.0f);
}

TEST(PhysicsQueries, RaycastNearestMasksTriggersAndOrigin) {
    Engine::Testing::Harness h;
    // The name must exist before GetMask looks it up in the cases below.
    Engine::Physics::SetLayerName(8, "Walls");
    Engine::BoxCollider* a = StaticBox("A", {0, 0, 5}, {2, 2, 1}, false);     // faces at z 4.5
    Engine::BoxCollider* b = StaticBox("B", {0, 0, 10}, {2, 2, 1}, false);    // faces at z 9.5
    Engine::BoxCollider* t = StaticBox("T", {0, 0, 2}, {2, 2, 1}, true);      // trigger at z 1.5
    b->GetSceneObject()->SetLayer(8);
    const Vector3 o{0, 0, 0}, fwd{0, 0, 1};
    struct Case {
        const char* what;
        Vector3 origin;
        int mask;
        Engine::QueryTriggerInteraction triggers;
        Collider* expected;
        float distance;
    } cases[] = {
        {"nearest solid", o, Engine::Physics::kDefaultRaycastLayers, Engine::QueryTriggerInteraction::Ignore, a, 4.5f},
        {"trigger when asked", o, Engine::Physics::kDefaultRaycastLayers, Engine::QueryTriggerInteraction::Collide, t, 1.5f},
        {"mask skips A", o, Engine::Physics::GetMask({"Walls"}), Engine::QueryTriggerInteraction::Ignore, b, 9.5f},
        {"origin inside A", {0, 0, 5}, Engine::Physics::kDefaultRaycastLayers, Engine::QueryTriggerInteraction::Ignore, b, 4.5f},
    };
    // The first and last cases share the distance 4.5 but not the collider: from z 5, inside A,
    // the ray skips A and meets B's face at 9.5.
    for (const Case& k : cases) {
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast(k.origin, fwd, hit, 100.0f, k.mask, k.triggers)) << k.what;
        EXPECT_EQ(hit.GetCollider(), k.expected) << k.what;
        EXPECT_NEAR(hit.distance, k.distance, 1e-3f) << k.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << k.what;
    }
    // 4 m end short of A's face at 4.5, and the trigger at 1.5 is ignored, so nothing is hit.
    EXPECT_FALSE(Engine::Physics::Raycast(o, fwd, 4.0f, Engine::Physics::kDefaultRaycastLayers,
                                          Engine::QueryTriggerInteraction::Ignore));

    auto all = Engine::Physics::RaycastAll(o, fwd, 100.0f);
    // Hits are expected nearest first: T, A, B.
    ASSERT_EQ(all.size(), 3u);  // triggers hit by default
    EXPECT_EQ(all[0].GetCollider(), t);
    EXPECT_EQ(all[1].GetCollider(), a);
    EXPECT_EQ(all[2].GetCollider(), b);
    Engine::RaycastHit buffer[2];
    // Three colliders lie on the ray but the buffer holds two, so the count stops at 2 and the
    // nearer ones are kept.
    EXPECT_EQ(Engine::Physics::RaycastNonAlloc(o, fwd, buffer, 100.0f), 2);
    EXPECT_EQ(buffer[1].GetCollider(), a);

    // The sphere covers z 4 to 6, between T, which ends at 2.5, and B, which starts at 9.5.
    auto near = Engine::Physics::OverlapSphere({0, 0, 5}, 1.0f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], a);
    // The second argument is half extents: 7 ± 2.6 covers z 4.4 to 9.6, just reaching both boxes.
    EXPECT_EQ(Engine::Physics::OverlapBox({0, 0, 7}, {0.5f, 0.5f, 2.6f}).size(), 2u);  // A and B
}

TEST(PhysicsQueries, IgnoringLayersAtRunTimeAffectsOnlyThoseLayers) {
    Engine::Testing::Harness h;
    Ground(0.0f)->GetSceneObject()->SetLayer(3);
    Rigidbody* box = DynamicBox({0, 0.5f, 0});
    box->GetSceneObject()->SetLayer(4);
    h.StepFixed(150);  // resting, and asleep by now
    // Neither object is on these layers, so the resting box must not drop.
    Engine::Physics::IgnoreLayerCollision(10, 11);
    h.StepFixed(30);
    EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    // Now the pair that holds the box up. It must lose its support although it was asleep; 0.6 s
    // of free fall is about 1.8 m, from 0.5 to below -1.
    Engine::Physics::IgnoreLayerCollision(3, 4);
    h.StepFixed(30);
    EXPECT_LT(box->Position().y, -1.0f);
}

TEST(PhysicsQueries, IgnoredLayersPassThroughEachOther) {
    for (bool ignore : {false, true}) {
        Engine::Testing::Harness h;
        // Set before the objects exist, unlike the test above, so it covers pairs that have never
        // touched.
        Engine::Physics::IgnoreLayerCollision(3, 4, ignore);
        Ground(0.0f)->GetSceneObject()->SetLayer(3);
        Rigidbody* box = DynamicBox({0, 2.0f, 0});
        box->GetSceneObject()->SetLayer(4);
        h.StepFixed(60);
        if (ignore) EXPECT_LT(box->Position().y, -1.0f);
        else EXPECT_NEAR(box->Position().y, 0.5f, 0.02f);
    }
}
