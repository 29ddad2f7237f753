/*
 * Tests the needles of a dashboard placed under the rig's car: speed and engine speed go in, and
 * the needles' local rotation is read back after a step. One test walks a single dashboard through
 * its normal range, an empty scale, damage and switching off, so each stage starts from the needle
 * positions the one before it left. The other creates a dashboard with no car above it and expects
 * it to remove its object.
 */
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Core/Quaternion.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/VehicleComponents/DashboardInsideCar.h"
#include "tests/orvik/GamePlay/VehicleComponents/SensesRig.h"

namespace {

using Engine::SceneObject;
using Orvik::DashboardInsideCar;
using SensesTest::Rig;

// Degrees a needle stands at about its forward axis.
float Angle(const Engine::Transform* needle) { return needle->LocalEulerAngles().z; }

// A dashboard for a 60 m/s dial and the rig's engine (6000 rpm at most), needles from 30 to 240 degrees.
struct Dials {
    DashboardInsideCar* dashboard = nullptr;
    void operator()(SceneObject& root) {
        auto* o = SceneObject::Create("Dashboard", root.GetTransform());
        dashboard = o->AddComponent<DashboardInsideCar>();
        dashboard->MaxSpeed = 60;
        dashboard->SpeedArrow = SceneObject::Create("Speed", o->GetTransform())->GetTransform();
        dashboard->RPMArrow = SceneObject::Create("Revs", o->GetTransform())->GetTransform();
    }
};

TEST(Dashboard, TheNeedlesFollowSpeedAndEngineSpeedWithinTheirDials) {
    Dials dials;
    Rig rig{[&](SceneObject& root) { dials(root); }};
    DashboardInsideCar* d = dials.dashboard;
    struct Case {
        float speed, rpm;             // m/s, rev/min
        float speedAngle, rpmAngle;   // degrees
    };
    // Half of either scale gives 30 + 0.5 x (240 - 30) = 135 degrees. The engine dial counts from
    // 0 rpm, not from the idle speed of 1000, or 3000 rpm would stand lower. Values beyond the
    // scale, 90 m/s and 9000 rpm, stop at 240.
    for (const Case c : {Case{0, 0, 30, 30}, Case{30, 3000, 135, 135}, Case{90, 9000, 240, 240}}) {
        SCOPED_TRACE(c.speed);
        rig.Speed(c.speed);
        rig.car->EngineRPM = c.rpm;
        rig.harness.Step();
        EXPECT_NEAR(Angle(d->SpeedArrow.Get()), c.speedAngle, 0.05f);
        EXPECT_NEAR(Angle(d->RPMArrow.Get()), c.rpmAngle, 0.05f);
        // A turn about the forward axis leaves that axis where it was, so any tilt of the needle
        // would bring z below 1.
        const Engine::Vector3 axis = d->SpeedArrow->LocalRotation() * Engine::Vector3::forward();
        EXPECT_NEAR(axis.z, 1.0f, 1e-4f) << "turned about its forward axis alone";
    }

    d->MaxSpeed = 0;  // a dial without a scale stands at its start
    rig.harness.Step();
    EXPECT_NEAR(Angle(d->SpeedArrow.Get()), 30, 0.05f);

    d->SetDamage(1000);  // broken: the needles stay where they were
    // A working needle would drop to 30 + 0.25 x 210 = 82.5 degrees, so 240 shows that it no
    // longer follows.
    rig.car->EngineRPM = 1500;
    rig.harness.Step();
    EXPECT_NEAR(Angle(d->RPMArrow.Get()), 240, 0.05f);
    // No step follows: the needles return during the call itself, even on a broken dashboard.
    d->SetEnabled(false);
    EXPECT_NEAR(Angle(d->RPMArrow.Get()), 30, 0.05f) << "switched off, both go back to their minimum";
    EXPECT_NEAR(Angle(d->SpeedArrow.Get()), 30, 0.05f);
}

TEST(Dashboard, WithoutACarAboveItReportsAndRemovesItsObject) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture log;
    auto* o = Engine::Testing::Harness::CreateObject("Loose Dashboard");
    o->AddComponent<DashboardInsideCar>();
    // The Ref turns empty once the object is destroyed, whereas the raw pointer `o` must not be
    // used after the steps.
    Engine::Ref<SceneObject> ref(o);
    h.Step();
    h.Step();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Car in parent not found"), 1);
    EXPECT_FALSE(ref);
}

}  // namespace
