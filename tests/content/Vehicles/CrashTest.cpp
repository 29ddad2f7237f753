// Crashes of a content car on the real physics: dents, part damage, loosening and tearing off.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Core/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/MeshCollider.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace {

using DriveTest::Figure;
using DriveTest::Track;
using Engine::Vector3;

constexpr float kToDent = 0.01f;  // k = DamageFactor x u x 0.01

// The hatch standing on the test track, facing +Z, and a wall across its way.
struct CrashScene {
    Track track;
    Orvik::CarController* car = nullptr;
    Orvik::VehicleDamageController* damage = nullptr;
    Engine::MeshCollider* bumper = nullptr;
    // The first contact of the bumper with anything, as the physics reported it.
    bool hit = false;
    Vector3 hitPoint, hitNormal, hitVelocity;
    Vector3 hitInBumper;   // the contact point in the bumper's own space
    // The bumper's vertices right after the step of that contact, before later contacts add to it.
    std::vector<Vector3> bumperAtHit;
    // The damage events of that step, in the bumper's space: point, force (m/s) and usefulness u.
    struct Event { Vector3 point, force; float u; };
    std::vector<Event> eventsAtHit;

    CrashScene() {
        car = track.Spawn("hatch");
        track.Seconds(0.5f);  // settle on the springs
        damage = car->GetComponent<Orvik::VehicleDamageController>();
        bumper = Find("Bumper Front")->GetComponent<Engine::MeshCollider>();
        damage->OnDamageAction.Add({[this](const Orvik::DamageData& e) {
            if (!hit || !bumperAtHit.empty()) return;
            const Vector3 dir = e.DamageForce.Normalized();
            const Vector3 toCentre = (damage->CenterPoint() - e.DamagePoint).Normalized();
            const float u = Engine::Mathf::Clamp01(Vector3::Dot(dir, e.SurfaceNormal)) * (Vector3::Dot(dir, toCentre) + 1) * 0.3f;
            Engine::Transform* b = bumper->GetTransform();
            eventsAtHit.push_back({b->InverseTransformPoint(e.DamagePoint), b->InverseTransformDirection(e.DamageForce), u});
        }});
        car->CollisionAction.Add({[this](Orvik::VehicleController*, const Engine::Collision& col) {
            for (const auto& c : col.Contacts()) {
                if (hit || c.thisCollider.Get() != bumper) continue;
                hit = true;
                hitPoint = c.point;
                hitNormal = c.normal;
                hitVelocity = col.RelativeVelocity();
                hitInBumper = bumper->GetTransform()->InverseTransformPoint(c.point);
            }
        }});
    }

    Engine::SceneObject* Find(const std::string& name) const {
        Engine::Transform* t = car->GetTransform()->Find(name);
        return t ? t->GetSceneObject() : nullptr;
    }
    template <class T>
    T* Part(const std::string& name) const {
        Engine::SceneObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // A wall across the track whose face is `gap` metres ahead of the front bumper.
    void WallAhead(float gap) const {
        const float face = bumper->GetBounds().Max().z + gap;
        auto* wall = Engine::SceneObject::Create("Wall");
        wall->GetTransform()->SetPosition({0, 1.5f, face + 0.5f});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({20, 3, 1});
    }

    // Frames (physics steps and per-frame work) for `seconds` of game time.
    void Play(float seconds) {
        const auto& rec = Record("Bumper Front");
        const int frames = static_cast<int>(seconds * 61.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            track.harness.Step();
            if (hit && bumperAtHit.empty()) bumperAtHit = rec.Verts;
        }
    }

    // Rolls into the wall at `speed` m/s and lets the crash play out for `seconds`.
    void Crash(float speed, float seconds = 1.5f) {
        WallAhead(2.0f);
        car->RB()->SetVelocity(car->GetTransform()->Forward() * speed);
        Play(seconds);
    }

    const Orvik::DamageMeshData& Record(const std::string& name) const {
        for (const auto& r : damage->DamageableMeshes())
            if (r.Transform && r.Transform->GetSceneObject()->GetName() == name) return r;
        throw std::runtime_error("no deformable mesh " + name);
    }
};

float DeepestMove(const Orvik::DamageMeshData& r) {  // metres
    float deepest = 0;
    for (size_t i = 0; i < r.Verts.size(); ++i) deepest = std::max(deepest, (r.Verts[i] - r.InitialVerts[i]).Magnitude());
    return deepest;
}

// The dent where the bumper first struck, against the one worked out from the closing speeds the
// physics measured: each event of that step moves a vertex by |v| x u x 0.01 x DeformMultiplier x
// falloff(d²/r²) x noise into the car, with u = clamp01(dir·n) x (dir·toCentre + 1) x 0.3 and
// r = 3 m x |v| / 50 m/s (the controller's radius at its force clamp).
struct Dent {
    float impactSpeed = 0;  // m/s
    float measured = 0;     // m, inward move of the bumper vertex nearest the first contact
    float expected = 0;     // m
    float deepest = 0;      // m, the bumper's deepest inward move at that step, wherever it struck
};

Dent CrashDent(float speed) {
    CrashScene s;
    s.Crash(speed);
    EXPECT_TRUE(s.hit) << speed << " m/s";
    Dent d;
    d.impactSpeed = s.hitVelocity.Magnitude();
    const auto& rec = s.Record("Bumper Front");
    size_t nearest = 0;
    for (size_t i = 0; i < rec.InitialVerts.size(); ++i)
        if ((rec.InitialVerts[i] - s.hitInBumper).SqrMagnitude() < (rec.InitialVerts[nearest] - s.hitInBumper).SqrMagnitude())
            nearest = i;
    d.measured = rec.InitialVerts[nearest].z - s.bumperAtHit.at(nearest).z;
    for (size_t i = 0; i < rec.InitialVerts.size(); ++i)
        d.deepest = std::max(d.deepest, rec.InitialVerts[i].z - s.bumperAtHit.at(i).z);

    Vector3 v = rec.InitialVerts[nearest];
    for (const auto& e : s.eventsAtHit) {
        const float maxForce = s.damage->MaxCollisionMagnitude;
        const float radius = s.damage->MaxDeformRadiusInMaxMag * std::min(e.force.Magnitude(), maxForce) / maxForce;
        const float d2 = (v - e.point).SqrMagnitude();
        if (!(d2 < radius * radius)) continue;
        const float falloff = s.damage->DamageDistanceCurve->Evaluate(d2 / (radius * radius));
        const float noise = Engine::Mathf::PerlinNoise(v.x * 10, v.y * 10) + 0.5f;
        v += Vector3::ClampMagnitude(e.force, maxForce) * (e.u * kToDent * s.damage->DeformMultiplier * falloff * noise);
    }
    d.expected = rec.InitialVerts[nearest].z - v.z;
    return d;
}

TEST(Crash, DentGrowsWithImpactSpeedAsTheClosingSpeedPredicts) {
    float previous = 0;
    for (float speed : {10.0f, 15.0f, 20.0f}) {
        const Dent d = CrashDent(speed);
        const std::string at = std::to_string(static_cast<int>(speed)) + "mps";
        Figure("impact_speed_" + at, d.impactSpeed, speed);
        Figure("bumper_dent_" + at, d.measured, d.expected);
        Figure("bumper_deepest_" + at, d.deepest, 0);
        // Rolling 2 m to the wall costs a little speed to drag and tyres.
        EXPECT_NEAR(d.impactSpeed, speed, speed * 0.06f) << at;
        EXPECT_NEAR(d.measured, d.expected, d.expected * 0.02f) << at;
        // Which vertex the first contact meets (and its noise) varies with the car's pitch at the
        // hit, so the growth is read off the deepest dent of that step.
        EXPECT_GT(d.deepest, previous * 1.2f) << at << " dents deeper than the slower crash";
        previous = d.deepest;
    }
}

TEST(Crash, FrontCrashDamagesTheFrontAndSparesTheBack) {
    CrashScene s;
    s.Crash(15);
    EXPECT_GT(DeepestMove(s.Record("Bumper Front")), 0.02f);
    EXPECT_GT(DeepestMove(s.Record("Hood")), 0.0f);
    EXPECT_EQ(DeepestMove(s.Record("Bumper Rear")), 0.0f);
    EXPECT_EQ(DeepestMove(s.Record("Trunk")), 0.0f);
    for (const char* lamp : {"Headlight L", "Headlight R"}) {
        auto* part = s.Part<Orvik::DamageableObject>(lamp);
        EXPECT_LT(part->Health, part->InitHealth) << lamp;
    }
    for (const char* lamp : {"Brake Light L", "Brake Light R"}) EXPECT_EQ(s.Part<Orvik::DamageableObject>(lamp)->HealthPercent, 1.0f) << lamp;
    EXPECT_FALSE(s.Part<Orvik::DetachableObject>("Trunk")->IsLoose());
    EXPECT_FALSE(s.Part<Orvik::DetachableObject>("Bumper Rear")->IsLoose());
}

TEST(Crash, BumperHangsLooseFromFifteenAndItsPlateGoesWithItWhenItComesOff) {
    struct Case { float speed; bool bumperLoose; };
    for (const Case& c : {Case{10, false}, Case{15, true}, Case{20, true}}) {
        CrashScene s;
        Engine::Transform* plate = s.car->GetTransform()->Find("Bumper Front/Number Plate");
        ASSERT_NE(plate, nullptr) << "the plate hangs on the front bumper";
        s.Crash(c.speed, 2.5f);
        auto* bumper = s.Part<Orvik::DetachableObject>("Bumper Front");
        EXPECT_EQ(bumper->IsLoose(), c.bumperLoose) << c.speed << " m/s";
        EXPECT_FALSE(bumper->IsDetached()) << c.speed << " m/s: it hangs on its hinge";
        EXPECT_EQ(plate->Parent(), bumper->GetTransform()) << c.speed << " m/s";
        if (!c.bumperLoose) continue;
        EXPECT_NE(bumper->Hinge(), nullptr);

        // The hinge gives: the bumper falls free with its plate on it.
        const Vector3 plateOnBumper = bumper->GetTransform()->InverseTransformPoint(plate->Position());
        bumper->OnJointBreak(0);
        s.Play(3);
        EXPECT_TRUE(bumper->IsDetached());
        EXPECT_EQ(bumper->GetTransform()->Parent(), nullptr);
        EXPECT_EQ(plate->Parent(), bumper->GetTransform());
        EXPECT_LT((bumper->GetTransform()->InverseTransformPoint(plate->Position()) - plateOnBumper).Magnitude(), 1e-4f);
        EXPECT_TRUE(plate->GetSceneObject()->GetComponent<Engine::BoxCollider>()->Enabled()) << "it lands with the bumper";
        // Thrown free, the bumper has come to rest on the asphalt (top at y = 0).
        EXPECT_NEAR(bumper->GetTransform()->Position().y, 0.0f, 0.3f);
    }
}

TEST(Crash, GentleOrGlancingTouchesChangeNothing) {
    struct Case { const char* what; float yaw; float speed; float gap; Vector3 wallAt; Vector3 wallSize; };
    const Case cases[] = {
        {"bump at 0.8 m/s", 0, 0.8f, 0.3f, {}, {}},
        // Along a wall 2 cm off the right side, turned 1 degree into it: the hit carries no force into the car.
        {"scrape at 10 m/s", 1, 10, 0, {0.86f + 0.02f + 0.5f, 1.5f, 20}, {1, 3, 60}},
    };
    for (const Case& c : cases) {
        CrashScene s;
        if (c.yaw == 0) {
            s.WallAhead(c.gap);
        } else {
            auto* wall = Engine::SceneObject::Create("Side Wall");
            wall->GetTransform()->SetPosition(c.wallAt);
            wall->AddComponent<Engine::BoxCollider>()->SetSize(c.wallSize);
            s.car->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, c.yaw, 0));
        }
        s.car->RB()->SetVelocity(s.car->GetTransform()->Forward() * c.speed);
        s.Play(2);
        for (const auto& r : s.damage->DamageableMeshes())
            EXPECT_EQ(DeepestMove(r), 0.0f) << c.what << ": " << r.Transform->GetSceneObject()->GetName();
        for (const auto& e : s.damage->DamageableObjects())
            EXPECT_EQ(e.DamageableObject->HealthPercent, 1.0f) << c.what << ": " << e.DamageableObject->GetSceneObject()->GetName();
        for (const auto& d : s.damage->DetachableObjects()) EXPECT_FALSE(d->IsLoose()) << c.what;
    }
}

// A hard hit straight into the bumper (as an explosion would deal it) pushes its whole front face in;
// the collider takes the new shape at the next physics step, and the car still stops at a wall.
TEST(Crash, DentedBumperColliderTakesItsNewShapeAndStillCollides) {
    CrashScene s;
    s.Part<Orvik::DetachableObject>("Bumper Front")->LooseForce = -1;  // stays on whatever the hit
    auto* tr = s.car->GetTransform();
    const auto& rec = s.Record("Bumper Front");
    auto frontOf = [&](const std::vector<Vector3>& verts) {
        float z = -1e9f;
        for (const Vector3& v : verts) z = std::max(z, rec.Transform->TransformPoint(v).z);
        return z;
    };
    const float before = s.bumper->GetBounds().Max().z;
    s.damage->DoSetDamage({tr->TransformPoint({0, 0.12f, 2.1f}), tr->Forward() * -50.0f, tr->Forward() * -1.0f, 1, 1});
    s.Play(0.05f);
    const float pushedIn = frontOf(rec.InitialVerts) - frontOf(rec.Verts);
    Figure("bumper_front_pushed_in_m", pushedIn, 0);
    ASSERT_GT(pushedIn, 0.01f);
    EXPECT_NEAR(before - s.bumper->GetBounds().Max().z, pushedIn, 0.003f);

    s.WallAhead(1.0f);
    s.car->RB()->SetVelocity(tr->Forward() * 4.0f);
    s.Play(2);
    ASSERT_TRUE(s.hit) << "the dented bumper met the wall";
    EXPECT_NEAR(s.bumper->GetBounds().Max().z, s.hitPoint.z, 0.05f) << "the car rests with its dented bumper at the wall";
    EXPECT_LT(std::fabs(s.car->RB()->Velocity().z), 0.5f);
}

}  // namespace
