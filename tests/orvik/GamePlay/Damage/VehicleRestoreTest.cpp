#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "tests/orvik/GamePlay/Damage/DamageFixture.h"

namespace {

using namespace DamageTest;
using Orvik::DetachableObject;

float Deepest(const Orvik::DamageMeshData& record) {  // metres a vertex stands off its start-up place
    float deepest = 0;
    for (size_t i = 0; i < record.Verts.size(); ++i)
        deepest = std::max(deepest, (record.Verts[i] - record.InitialVerts[i]).Magnitude());
    return deepest;
}

// The rig, with three panels on its top unless told otherwise, smoothly restored, and a clock for
// the restore's length.
struct RestoreRig {
    explicit RestoreRig(bool moveCar = true, bool withPanels = true) {
        // Panels as firm as a car's: a touch at the moment one snaps back does not loosen it again.
        if (withPanels)
            for (float x : {-1.2f, 0.0f, 1.2f}) {
                panels.push_back(AddPanel(rig, {x, 0.55f, 1.4f}));
                panels.back()->LooseForce = 30;
            }
        rig.damage->SmoothMeshRestore = true;
        rig.damage->MoveCarWhileRestoring = moveCar;
        harness.Step();
    }
    const Orvik::DamageMeshData& Body() const { return rig.damage->DamageableMeshes().at(0); }
    // Seconds of game time (or of real time) from now until the body mesh is back and, when lifted,
    // the body dynamic again; -1 after `limit` seconds. `kinematicSeen` tells whether it was
    // kinematic meanwhile.
    float UntilRestored(float limit, bool* kinematicSeen = nullptr, bool realTime = false) {
        const float start = realTime ? Engine::Time::UnscaledTime() : Engine::Time::GameTime();
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            harness.Step();
            if (kinematicSeen && rig.body->IsKinematic()) *kinematicSeen = true;
            if (Body().Mesh->Vertices() == Body().InitialVerts && !rig.body->IsKinematic())
                return (realTime ? Engine::Time::UnscaledTime() : Engine::Time::GameTime()) - start;
        }
        return -1;
    }

    Engine::Testing::Harness harness;
    Rig rig = BuildRig();
    std::vector<DetachableObject*> panels;
};

// With the defaults: the lift takes about a quarter second of physics, each torn-off panel 0.1 s,
// the blend half a second; panels that only hang loose cost nothing. (Loose panels are tried
// without the lift, which can pull them off their hinges on the way up.)
TEST(VehicleRestore, EachTornOffPanelAddsATenthOfASecondBeforeTheBlend) {
    struct Case {
        const char* what;
        bool lift;
        int tornOff, loose;
        float seconds;
    };
    for (const Case& c : {Case{"undamaged", true, 0, 0, 0.74f}, Case{"three torn off", true, 3, 0, 1.04f},
                          Case{"three loose, no lift", false, 0, 3, 0.5f}, Case{"three torn off, no lift", false, 3, 0, 0.8f}}) {
        RestoreRig r(c.lift);
        for (int i = 0; i < c.tornOff; ++i) {
            r.panels[i]->SetAsLoose();
            r.panels[i]->OnJointBreak(0);
        }
        for (int i = 0; i < c.loose; ++i) r.panels[i]->SetAsLoose();
        // A dent at the back, out of the panels' reach, shows when the blend is done.
        r.rig.damage->OnCollision(Record({0, 0, -kFront}, {0, 0, 1}, {0, 0, 20}), false);
        ASSERT_GT(Deepest(r.Body()), 0.0f);
        r.rig.damage->RestoreCar();
        EXPECT_EQ(r.rig.body->IsKinematic(), c.lift) << c.what;
        EXPECT_NEAR(r.UntilRestored(3), c.seconds, 0.04f) << c.what;
        for (auto* panel : r.panels) EXPECT_FALSE(panel->IsDetached() || panel->IsLoose()) << c.what;
        EXPECT_EQ(r.rig.body->Mass(), kBodyMass) << c.what;
    }
}

TEST(VehicleRestore, WithoutTheLiftTheBodyIsNeverHeldAndTheBlendComesSooner) {
    RestoreRig r(false);
    r.rig.damage->OnCollision(HeadOn(20), false);
    const float y = r.rig.body->Position().y;
    r.rig.damage->RestoreCar();
    bool kinematic = false;
    EXPECT_NEAR(r.UntilRestored(2, &kinematic), 0.5f, 0.04f);
    EXPECT_FALSE(kinematic);
    EXPECT_NEAR(r.rig.body->Position().y, y, 0.01f) << "not lifted";
}

// A second repair while the first blends starts over from the shape the first had reached.
TEST(VehicleRestore, ARepairDuringARepairStartsFromTheHalfRestoredShape) {
    RestoreRig r;
    r.rig.damage->OnCollision(HeadOn(20), false);
    const float damaged = Deepest(r.Body());
    r.rig.damage->RestoreCar();
    r.harness.StepSeconds(0.24 + 0.3);  // the lift, then part of the blend
    const float halfWay = Deepest(r.Body());
    ASSERT_GT(halfWay, 0.0f);
    ASSERT_LT(halfWay, damaged);
    r.rig.damage->RestoreCar();
    r.harness.StepSeconds(0.1);
    EXPECT_NEAR(Deepest(r.Body()), halfWay, 1e-6f) << "lifting again, the shape waits where it was";
    EXPECT_NEAR(r.UntilRestored(2), 0.64f, 0.04f);
}

TEST(VehicleRestore, SlowMotionSlowsTheSmoothRestoreAHundredfold) {
    float realSeconds[2] = {};
    for (int slow = 0; slow < 2; ++slow) {
        RestoreRig r(true, false);
        r.rig.damage->OnCollision(HeadOn(20), false);
        Engine::Time::SetTimeScale(slow ? 0.01f : 1.0f);
        r.rig.damage->RestoreCar();
        realSeconds[slow] = r.UntilRestored(200, nullptr, true);
    }
    ASSERT_GT(realSeconds[0], 0.0f);
    EXPECT_NEAR(realSeconds[1] / realSeconds[0], 100.0f, 8.0f) << realSeconds[0] << " s, slowed " << realSeconds[1] << " s";
}

// Damage applied but not yet written (a mine's blast waits for the next physics step) does not
// land on the repaired vehicle.
TEST(VehicleRestore, DamageStillPendingIsDroppedByTheRepair) {
    Engine::Testing::Harness h;
    Rig rig = BuildRig();
    auto* part = rig.AddPart<Orvik::DamageableObject>("Part", {0, 0, kFront});
    h.Step();
    rig.damage->DoSetDamage({{0, 0, kFront}, {0, 0, -30}, {0, 0, -1}, 1, 1});
    rig.damage->ForceRestoreCar();
    h.StepFixed(2);
    EXPECT_EQ(part->Health, part->InitHealth);
    EXPECT_EQ(rig.damage->DamageableMeshes()[0].Mesh->Vertices(), rig.damage->DamageableMeshes()[0].InitialVerts);
}

}  // namespace
