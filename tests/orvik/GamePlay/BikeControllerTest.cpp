// A plain two-wheeled bike on the real physics: floating (no gravity, nothing under it) where the
// test sets its velocity by hand, or standing on flat ground.

#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/BikeController.h"
#include "orvik/GamePlay/BikeWheel.h"
#include "orvik/GamePlay/ICarControl.h"
#include "tests/orvik/GamePlay/TestCar.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Orvik::BikeController;

// Stands in for a player: the bike reads the fields through ICarControl, so a value written by a
// test holds until it is written again. Hand brake and boosts stay off.
class Rider : public Engine::Component, public Orvik::ICarControl {
public:
    float acceleration = 0, brake = 0, horizontal = 0, pitch = 0;
    float Acceleration() const override { return acceleration; }
    float BrakeReverse() const override { return brake; }
    float Horizontal() const override { return horizontal; }
    float Pitch() const override { return pitch; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
    bool BoosterArea() const override { return false; }
};

// Tests fill this in by position, as in {true, 2, 20.0f}, so the order of the fields matters.
// Fields left out keep a floating, upright bike with two wheels.
struct BikeOptions {
    bool onGround = false;
    int wheels = 2;
    float leanDegrees = 0;  // about the bike's forward axis, > 0 tilts the top to the left
};

// 200 kg on a 0.4 x 0.6 x 1.8 m body; wheels 0.8 m ahead and behind, radius 0.3 m.
struct BikeRig {
    // The bike is put together while its root is inactive, so that its components wake with the
    // wheels, markers and gear ratios already in place. The harness member is constructed before
    // this body runs, which the content registration and object creation rely on.
    explicit BikeRig(const BikeOptions& o = {}) {
        Content::RegisterAll();
        if (o.onGround) OrvikTesting::FlatGround();
        root = SceneObject::Create("Bike");
        root->GetTransform()->SetPositionAndRotation({0, o.onGround ? 0.75f : 5.0f, 0},
                                                     Engine::Quaternion::AngleAxis(o.leanDegrees, Vector3::forward()));
        root->SetActive(false);
        body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(200);
        body->SetUseGravity(o.onGround);
        body->SetDrag(0);
        // Without drag, a speed set by hand or built up at a constant rate keeps its exact value,
        // which the expected numbers below depend on.
        body->SetAngularDrag(0);
        root->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.6f, 1.8f});
        OrvikTesting::MeshBox("Frame", root->GetTransform(), {0.4f, 0.6f, 1.8f}, Vector3::zero());
        auto marker = [&](const char* name, const Vector3& at) {
            auto* m = SceneObject::Create(name, root->GetTransform());
            m->GetTransform()->SetLocalPosition(at);
            return m->GetTransform();
        };
        bike = root->AddComponent<BikeController>();
        // The three markers differ along z: 0, 0.5 and -0.5 m. These are the centre of mass
        // positions that the pitch test expects for inputs of 0, 1 and -1.
        bike->COM = marker("COM", {0, -0.1f, 0});
        bike->FrontComPosition = marker("Front COM", {0, -0.1f, 0.5f});
        bike->RearComPosition = marker("Rear COM", {0, -0.1f, -0.5f});
        bike->Gearbox.GearsRatio = {3, 2, 1};
        bike->Bike.SpeedRollAngle = Engine::AnimationCurve::Linear(0, 0, 20, 40);
        bike->Bike.RollAngualrLimit = Engine::AnimationCurve::Linear(0, 0, 30, 3);
        const float z[2] = {0.8f, -0.8f};
        // With one wheel asked for, the front one is made and the rear, driven one is left out.
        for (int i = 0; i < o.wheels; ++i) {
            auto* w = SceneObject::Create(i == 0 ? "Front Wheel" : "Rear Wheel", root->GetTransform());
            w->GetTransform()->SetLocalPosition({0, -0.2f, z[i]});
            auto* collider = w->AddComponent<Engine::WheelCollider>();
            collider->SetRadius(0.3f);
            collider->SetSuspensionDistance(0.15f);
            collider->SetSuspensionSpring({25000.0f, 2500.0f, 0.5f});
            auto* wheel = w->AddComponent<Orvik::BikeWheel>();
            wheel->SteerPercent = i == 0 ? 1.0f : 0.0f;
            wheel->DriveWheel = i == 1;
            wheel->MaxBrakeTorque = 400;
            bike->Wheels.emplace_back(wheel);
        }
        rider = root->AddComponent<Rider>();
        root->SetActive(true);
        bike->SetCarControl(rider);
        // The handler captures this, so a rig must stay where it was built; a copy would leave the
        // count going to the first one.
        bike->OnCrashAction += Engine::Delegate<void()>([this] { ++crashes; });
    }
    // The body's local velocity this step, as the bike reads it at its next physics step.
    void Move(const Vector3& localVelocity) {
        // The velocity is given in the bike's own frame and turned into world space, so {0, 0, 5}
        // means forwards whichever way the bike points.
        body->SetVelocity(root->GetTransform()->TransformDirection(localVelocity));
        harness.StepFixed(1);
    }

    Engine::Testing::Harness harness;
    SceneObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    BikeController* bike = nullptr;
    Rider* rider = nullptr;
    int crashes = 0;
};

TEST(Bike, AJoltOfMoreThanTenMetresPerSecondInOneStepCrashesItAndTheRiderLetsGo) {
    struct Case {
        float change;  // m/s in one step
        bool crashes;
    } cases[] = {{9.99f, false}, {10.01f, true}};
    for (const Case& c : cases) {
        BikeRig rig;
        rig.rider->horizontal = 1;
        rig.Move({0, 0, 0});
        rig.Move({0, 0, c.change});
        // Repeating the same velocity adds a step without a change, so the jump from 0 to c.change
        // is the one jolt in the case.
        rig.Move({0, 0, c.change});
        EXPECT_EQ(rig.bike->InCrash(), c.crashes) << c.change;
        EXPECT_EQ(rig.crashes, c.crashes ? 1 : 0) << c.change;
        EXPECT_EQ(rig.bike->HorizontalControl(), c.crashes ? 0.0f : 1.0f) << c.change;
    }
    BikeRig rig;
    rig.rider->horizontal = 1;
    rig.Move({0, 0, 0});
    rig.Move({0, 0, -12});
    // From -12 to 12 is a change of 24 m/s, a second jolt well over the limit, but the bike is
    // already in its crash.
    rig.Move({0, 0, 12});
    EXPECT_EQ(rig.crashes, 1) << "raised once, however hard the bike is shaken after";
    rig.bike->ResetVehicle();
    EXPECT_FALSE(rig.bike->InCrash());
    EXPECT_EQ(rig.bike->HorizontalControl(), 1.0f) << "the rider has the controls back";
    // The remembered velocity has to go too, since a jolt is measured as the change from one step
    // to the next.
    EXPECT_EQ(rig.bike->PrevVelocity, Vector3::zero());
}

TEST(Bike, RollingBackwardsFasterThanFiveMetresPerSecondCrashesItOnTheGroundOnly) {
    struct Case {
        bool onGround;
        float backwards;  // m/s
        bool crashes;
    } cases[] = {{true, 5.1f, true}, {true, 4.9f, false}, {false, 5.1f, false}};
    for (const Case& c : cases) {
        BikeRig rig({c.onGround});
        rig.harness.StepFixed(50);  // settled on its springs
        ASSERT_EQ(rig.bike->VehicleIsGrounded(), c.onGround);
        // 5.1 m/s is far below the 10 m/s jolt limit, so a crash here can come from the backwards
        // speed alone.
        rig.Move({0, 0, -c.backwards});
        rig.Move({0, 0, -c.backwards});
        EXPECT_EQ(rig.bike->InCrash(), c.crashes) << c.onGround << " " << c.backwards;
    }
}

TEST(Bike, APutBackFromSpeedIsNoJoltAndEndsACrash) {
    BikeRig rig;
    // Each step adds 2 m/s, under the jolt limit, so the bike reaches 20 m/s without crashing.
    for (int i = 1; i <= 10; ++i) rig.Move({0, 0, 2.0f * i});  // up to 20 m/s
    ASSERT_FALSE(rig.bike->InCrash());
    // A respawn: the race flow stops the bike and puts it elsewhere.
    rig.bike->ResetVelocity();
    rig.bike->ResetPosition({10, 5, 10});
    rig.harness.StepFixed(3);
    EXPECT_FALSE(rig.bike->InCrash()) << "20 m/s to standing is no crash when the game puts it back";

    // The bike was left standing, so this is a jump of about 25 m/s. It also shows that the
    // put-back did not switch crash detection off for good.
    rig.Move({0, 0, 25});
    ASSERT_TRUE(rig.bike->InCrash());
    // Called without ResetVelocity this time: the position reset is enough to end the crash and
    // give the controls back.
    rig.bike->ResetPosition({0, 5, 0});
    EXPECT_FALSE(rig.bike->InCrash());
    EXPECT_FALSE(rig.bike->BlockControl);
}

TEST(Bike, ThePitchInputShiftsTheCentreOfMassOnTheGroundAndPitchesTheBikeInTheAir) {
    struct Case {
        float pitch;
        float maxRise;  // m
        float comZ;     // m, local
    } cases[] = {{0, 1, 0}, {1, 1, 0.5f}, {-1, 1, -0.5f}, {1, 0, 0.5f}};
    // The last case sets the permitted height difference between the wheels to 0, and the shift
    // must still be finite and reach the full 0.5 m.
    for (const Case& c : cases) {
        BikeRig rig({true});
        rig.bike->Bike.MaxHeightDiffWheelsForChangeCom = c.maxRise;
        rig.harness.StepFixed(50);
        rig.rider->pitch = c.pitch;
        rig.harness.StepFixed(1);
        const Vector3 com = rig.body->CenterOfMass();
        EXPECT_TRUE(std::isfinite(com.z));
        EXPECT_NEAR(com.z, c.comZ, 0.02f) << c.pitch << " " << c.maxRise;
    }
    // In the air: pitch and steering turn the body, 2 rad/s² per unit of input.
    BikeRig rig;
    rig.rider->pitch = 1;
    rig.rider->horizontal = -1;
    rig.harness.StepFixed(10);
    // Pitch is read about the bike's own x axis and yaw about the world's y axis. Ten steps of
    // 0.02 s at 2 rad/s² give 0.4 rad/s, negative for the steering input of -1.
    const Vector3 w = rig.root->GetTransform()->InverseTransformDirection(rig.body->AngularVelocity());
    EXPECT_NEAR(w.x, 10 * 2 * 0.02f, 0.02f);
    EXPECT_NEAR(rig.body->AngularVelocity().y, -10 * 2 * 0.02f, 0.02f);
}

TEST(Bike, ItStandsItselfUpAndShiftsItsWheelsAgainstTheLean) {
    BikeRig rig({true, 2, 20.0f});
    rig.harness.StepFixed(1);
    // A lean of 20 degrees gives 0.1 * -(20 / 90), about -0.022 m. It is read after a single step
    // because the bike soon rights itself and the shift goes with the lean.
    EXPECT_NEAR(rig.bike->FrontWheel()->GetTransform()->LocalPosition().x, 0.1f * -(20.0f / 90.0f), 0.01f);
    rig.harness.StepFixed(100);
    const Vector3 up = rig.root->GetTransform()->Up();
    EXPECT_LT(Vector3::Angle(up, Vector3::up()), 2.0f) << "upright after 2 s";
}

TEST(Bike, InReverseItBacksAwayAtTheReversingSpeed) {
    BikeRig rig;
    rig.bike->StartEngine();
    rig.harness.StepSeconds(0.6);  // the engine's start
    rig.bike->SetCurrentGear(-1);
    rig.rider->brake = 1;
    rig.harness.StepFixed(10);
    const Vector3 local = rig.root->GetTransform()->InverseTransformDirection(rig.body->Velocity());
    EXPECT_NEAR(local.z, -5.0f * 0.2f, 0.05f) << "5 m/s² towards -3 m/s";
    // 50 steps make 1 s, in which 5 m/s² would reach -5 m/s. The target of -3 m/s is met after 0.6
    // s and has to hold from there.
    rig.harness.StepFixed(40);
    EXPECT_NEAR(rig.root->GetTransform()->InverseTransformDirection(rig.body->Velocity()).z, -3.0f, 0.05f);
    EXPECT_FALSE(rig.bike->InCrash());
}

TEST(Bike, WithoutTwoWheelsItSaysSoAndStaysOff) {
    // Declared before the rig because the error is logged while the rig is being built.
    Engine::Testing::LogCapture log;
    BikeRig rig({false, 1});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "[Bike] BikeController without its two wheels"), 1);
    EXPECT_FALSE(rig.bike->Enabled());
    // Jolts of 30 m/s would crash a working bike; the disabled one must not react.
    rig.Move({0, 0, 30});
    rig.Move({0, 0, 0});
    EXPECT_FALSE(rig.bike->InCrash());
}

}  // namespace
