/*
 * Drives a CameraController against a simulated car and checks which view it picks, how it turns,
 * tilts, shakes, avoids obstacles and reacts to the car's events. In the ChaseCamera fixture
 * MakeCar builds the bench, MakeRig builds the camera rig, and Initialize binds the two; Slide
 * then sets the car's velocity and Frames steps the bench so the results can be read from the rig.
 * The bench must exist before Slide or Frames is called, since both go through it. The chosen view
 * travels through KeyValueStore, which the camera and the tests share. The ChaseCameraPreset tests
 * at the end exercise CameraPreset without a car or a rig.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "tests/Support/CarBench.h"

namespace {

using CarBenchTest::Bench;
using CarBenchTest::BenchSetup;
using Engine::Quaternion;
using Engine::Vector3;
using Orvik::CameraController;
using Orvik::CameraPreset;

// The views the tests choose from: two third-person poses behind the pivot and the driver's view.
enum class View { Far, Near, FirstPerson };
const Vector3 FarPose{0, 2.0f, -6.0f};   // metres behind and above the pivot
// Lies 0.8 m lower and 2.5 m further forward than FarPose, so a change of view covers about 2.6 m;
// the soft-move test relies on that length.
const Vector3 NearPose{0, 1.2f, -3.5f};
const Vector3 DriverSeat{0.4f, 0.5f, 0.2f};  // metres, the car's first-person point: right of centre

// Degrees between two directions.
float AngleBetween(const Vector3& a, const Vector3& b) { return Vector3::Angle(a, b); }
// Degrees of yaw of a rotation, in (-180, 180].
float Yaw(const Quaternion& q) {
    const float y = q.EulerAngles().y;
    // Brings left turns below zero so they compare directly with signed expectations: 345 becomes
    // -15, while 180 stays 180.
    return y > 180.0f ? y - 360.0f : y;
}

// The car and camera pointers belong to the current bench and rig. A test that loops over cases
// has to call MakeCar and MakeRig again after bench.reset() before it uses either of them.
class ChaseCamera : public ::testing::Test {
protected:
    // A bench car (floating, wheels on scripted ground) with or without a driver's point, in a
    // gearbox that shifts only when told.
    void MakeCar(bool withDriverSeat = true) {
        bench = std::make_unique<Bench>(BenchSetup{.engineOn = false, .automatic = false, .withDriver = false},
                                        [withDriverSeat](Orvik::CarController& car) {
                                            // Leaving FirstPersonCameraPos unset is what makes a
                                            // car without a driver's point; the binding test
                                            // expects first-person views to be passed over on such
                                            // a car.
                                            if (!withDriverSeat) return;
                                            auto* seat = Engine::SceneObject::Create("Driver", car.GetTransform());
                                            seat->GetTransform()->SetLocalPosition(DriverSeat);
                                            car.FirstPersonCameraPos = seat->GetTransform();
                                        });
        car = bench->car;
    }

    // Shake is off by default so that camera positions can be compared with exact poses; the shake
    // tests switch it on themselves. The name does more than label the preset, because MakeRig
    // reads it to choose the pose.
    static CameraPreset Preset(View view) {
        CameraPreset p;
        p.EnableRotation = true;
        p.EnableShake = false;
        p.IsFirstPerson = view == View::FirstPerson;
        p.PresetName = view == View::Far ? "Far" : view == View::Near ? "Near" : "First person";
        return p;
    }

    // The rig as content builds it: pivot, yaw, pitch, camera parent, and per third-person preset a
    // marker of its pose under the pitch, configured before it wakes.
    CameraController* MakeRig(std::vector<CameraPreset> presets, int playerIndex = 0) {
        auto* pivot = Engine::SceneObject::Create("Chase Camera");
        // The pivot sleeps while its parts are wired up, so the controller wakes with its presets
        // and transforms in place. Adding the component to an active object would wake it with an
        // empty preset list, the case that is refused with an error.
        pivot->SetActive(false);
        auto* yaw = Engine::SceneObject::Create("Yaw", pivot->GetTransform());
        auto* pitch = Engine::SceneObject::Create("Pitch", yaw->GetTransform());
        auto* parent = Engine::SceneObject::Create("Camera Parent", pitch->GetTransform());
        for (CameraPreset& p : presets) {
            // A first-person preset takes its place from the car's driver's point, so it needs no
            // marker.
            if (p.IsFirstPerson) continue;
            auto* marker = Engine::SceneObject::Create(p.PresetName + " Pose", pitch->GetTransform());
            // The choice goes by name: "Near" gets NearPose and any other third-person name gets
            // FarPose. A new third-person view needs a branch here as well as in Preset.
            const Vector3 pose = p.PresetName == "Near" ? NearPose : FarPose;
            // Looking along -pose turns the marker from its own place back towards the pivot.
            marker->GetTransform()->SetLocalPositionAndRotation(pose, Quaternion::LookRotation(-pose));
            // The loop writes through a reference into the vector, which is why the presets may be
            // moved into the camera only after it has finished.
            p.MinCameraLocalPosition = marker->GetTransform();
        }
        camera = pivot->AddComponent<CameraController>();
        camera->HorizontalRotation = yaw->GetTransform();
        camera->VerticalRotation = pitch->GetTransform();
        camera->CameraParentTransform = parent->GetTransform();
        camera->CameraPresets = std::move(presets);
        camera->PlayerIndex = playerIndex;
        pivot->SetActive(true);
        return camera;
    }

    // The default of -1 tells "nothing stored" apart from a stored view 0. The key must match the
    // one the camera uses, for example CameraIndex1 for player 1.
    static int Stored(int player = 0) { return Engine::KeyValueStore::Instance().GetInt("CameraIndex" + std::to_string(player), -1); }
    static void Store(int index, int player = 0) { Engine::KeyValueStore::Instance().SetInt("CameraIndex" + std::to_string(player), index); }

    // Flat velocity at `degrees` from the car's nose (positive to the right), kept up by the bench.
    void Slide(float degrees, float speed) {
        // A turn about the up axis applied to world forward, so the angle is measured from the
        // nose only while the car faces +Z.
        const Quaternion turn = Quaternion::AngleAxis(degrees, Vector3::up());
        bench->body->SetVelocity(turn * Vector3::forward() * speed);
    }
    void Frames(int n) { bench->harness.Step(n); }
    Engine::Transform* Parent() const { return camera->CameraParentTransform.Get(); }
    Engine::Transform* YawTransform() const { return camera->HorizontalRotation.Get(); }

    std::unique_ptr<Bench> bench;
    Orvik::CarController* car = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(ChaseCamera, CreationKeepsThePlayersStoredViewWhichTheBindingThenTakesUp) {
    MakeCar(true);
    // Index 2 differs from the starting index 0, so taking up the stored view shows as a change,
    // and an overwrite at creation would show in the store.
    Store(2);
    MakeRig({Preset(View::FirstPerson), Preset(View::Far), Preset(View::Near)});
    EXPECT_EQ(camera->ActivePresetIndex, 0);
    EXPECT_EQ(Stored(), 2) << "no car at creation: nothing is skipped and nothing stored";
    ASSERT_TRUE(camera->Initialize(car));
    EXPECT_EQ(camera->ActivePresetIndex, 2);
    EXPECT_EQ(Parent()->LocalPosition(), NearPose) << "placed at once on binding";
}

TEST_F(ChaseCamera, ABindingSettlesTheViewFromTheStoredIndexBeforeThePivotGoesToTheCar) {
    struct Case {
        const char* what;
        std::vector<View> views;
        bool driverSeat;
        int stored;
        int expectedIndex;
        bool pivotAtDriver;
    };
    // Indices wrap by the length of the list: with three views, 7 becomes 1 and -1 becomes 2. In
    // the last case the search goes from 1 to 0 and back to 1, then stops there instead of
    // circling for ever.
    const Case cases[] = {
        {"first person on a car without a driver's point: the next view", {View::FirstPerson, View::Far, View::Near}, false, 0, 1, false},
        {"first person on a car with one", {View::FirstPerson, View::Far}, true, 0, 0, true},
        {"an index beyond a list that shrank wraps", {View::Far, View::Near, View::FirstPerson}, true, 7, 1, false},
        {"a negative one too", {View::Far, View::Near, View::FirstPerson}, true, -1, 2, true},
        {"nothing but first person and no driver's point: one pass, the bounds centre", {View::FirstPerson, View::FirstPerson}, false, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCar(c.driverSeat);
        Store(c.stored);
        std::vector<CameraPreset> presets;
        for (View v : c.views) presets.push_back(Preset(v));
        MakeRig(presets);
        ASSERT_TRUE(camera->Initialize(car));
        EXPECT_EQ(camera->ActivePresetIndex, c.expectedIndex);
        // Computed after Initialize and before any frame, so the first check proves that the
        // binding itself placed the pivot. The looser one after three frames allows for the small
        // error of following.
        const Vector3 expected = c.pivotAtDriver ? car->FirstPersonCameraPos->Position()
                                                 : car->GetTransform()->TransformPoint(car->Bounds().center);
        EXPECT_LT((camera->GetTransform()->Position() - expected).Magnitude(), 1e-4f);
        Frames(3);  // and the frames after it keep going
        EXPECT_LT((camera->GetTransform()->Position() - expected).Magnitude(), 1e-3f);
        // The old bench goes before the next is made. Assigning a new one in MakeCar would build
        // it while the old one was still alive.
        bench.reset();
    }
}

TEST_F(ChaseCamera, AnEmptyPresetListIsRefusedWithOneErrorAndTheCameraStandsDown) {
    // Capturing starts before the rig is built, because the error is logged while the rig wakes.
    Engine::Testing::LogCapture log;
    MakeCar();
    MakeRig({});
    EXPECT_FALSE(camera->Enabled());
    // The calls on the disabled camera are made on purpose: binding, switching and stepping must
    // neither fail on the empty list nor log a second error.
    camera->Initialize(car);
    camera->SetNextCamera();
    Frames(5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("[Chase Camera] CameraController without camera presets"));
}

TEST_F(ChaseCamera, TheChangeViewActionCyclesTheViewsAndEachPlayerKeepsHisOwn) {
    MakeCar();
    Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    auto* input = Engine::SceneObject::Create("Input")->AddComponent<Orvik::CarControllerInput>();
    MakeRig({Preset(View::Far), Preset(View::Near)}, 1);
    // Set before the first frame, since that is when the camera subscribes to the action;
    // ChangeView before that frame would reach no listener.
    camera->UserControl = input;
    ASSERT_TRUE(camera->Initialize(car));
    Frames(1);  // the camera starts and listens to the action
    input->ChangeView();
    EXPECT_EQ(camera->ActivePresetIndex, 1);
    EXPECT_EQ(Stored(1), 1);
    input->ChangeView();
    EXPECT_EQ(camera->ActivePresetIndex, 0) << "from the last view back to the first";
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(Stored(0), -1) << "player 0's choice is another key";

    // The last change left both the camera and the store at 0. Writing 1 behind the camera's back
    // makes them differ, so the binding must really read the store.
    Store(1, 1);
    ASSERT_TRUE(camera->Initialize(car));
    EXPECT_EQ(camera->ActivePresetIndex, 1) << "the next binding starts from the stored view";
}

TEST_F(ChaseCamera, TheViewFollowsPartOfASlideAndTheWholeOfItGoingBackwards) {
    struct Case {
        float slide;     // degrees
        float expected;  // degrees of yaw target
    };
    // Up to 90 degrees the view takes half the slide. Beyond that the share grows evenly to the
    // whole at 180: at 135 it is 0.75, giving 101.25, and at 170 it is 0.5 + 0.5 * 80 / 90 =
    // 0.944, giving 160.5556.
    const Case cases[] = {{0, 0}, {30, 15}, {-30, -15}, {90, 45}, {135, 101.25f}, {-135, -101.25f}, {170, 160.5556f}};
    MakeCar();
    MakeRig({Preset(View::Far)});
    ASSERT_TRUE(camera->Initialize(car));
    car->SetCurrentGear(1);
    for (const Case& c : cases) {
        Slide(c.slide, 10);
        // Two frames are enough because this reads the target, which follows the velocity
        // directly; the yaw transform eases towards it and gets 120 frames further down.
        Frames(2);
        EXPECT_NEAR(camera->TargetHorizontalRotation, c.expected, 0.01f) << "slide " << c.slide;
    }
    Slide(30, 10);
    Frames(120);
    EXPECT_NEAR(Yaw(YawTransform()->LocalRotation()), 15.0f, 0.5f) << "the view turns to its target";

    Slide(30, 0.8f);  // at walking pace the view holds
    Frames(2);
    EXPECT_NEAR(camera->TargetHorizontalRotation, 15.0f, 0.01f);
    bench->body->SetVelocity({});  // standing: straight ahead
    Frames(2);
    EXPECT_EQ(camera->TargetHorizontalRotation, 0.0f);
}

TEST_F(ChaseCamera, ReversingLooksBackAndTheDriverLooksOverTheShoulderWithinTheLimit) {
    MakeCar(true);
    MakeRig({Preset(View::Far), Preset(View::FirstPerson)});
    ASSERT_TRUE(camera->Initialize(car));
    car->SetCurrentGear(-1);
    // Three metres per second straight back, in reverse gear, so gear and motion agree that the
    // car is reversing.
    Slide(180, 3);
    Frames(120);
    EXPECT_EQ(camera->TargetHorizontalRotation, 180.0f);
    EXPECT_NEAR(std::fabs(Yaw(YawTransform()->LocalRotation())), 180.0f, 1.0f);

    camera->SetNextCamera();
    Frames(240);
    ASSERT_EQ(camera->ActivePresetIndex, 1);
    EXPECT_EQ(camera->TargetHorizontalRotation, -180.0f) << "the driver sits right of centre";
    // The target stays at the full -180 while the limited value stops near -170, so the two have
    // to be read separately; the 0.1 tolerance leaves room for easing.
    EXPECT_NEAR(camera->LimitedHorizontalRotation, -170.0f, 0.1f);
    EXPECT_NEAR(YawTransform()->LocalPosition().x, -0.15f, 0.001f) << "the head moves with the look back";
}

TEST_F(ChaseCamera, OnlyGroundSteeperThanThirtyDegreesTiltsTheView) {
    struct Case {
        float ground;    // degrees of slope across the car
        float expected;  // degrees of the pivot's tilt
    };
    // The tilt is the slope times its share of the way from 30 to 90 degrees. At 60 the share is
    // 0.5, giving 30; at 90 it is 1, giving the full 90; at 30 and below it is 0.
    const Case cases[] = {{0, 0}, {20, 0}, {30, 0}, {60, 30}, {90, 90}};
    for (const Case& c : cases) {
        MakeCar();
        const Vector3 normal = Quaternion::AngleAxis(-c.ground, Vector3::forward()) * Vector3::up();
        // All wheels report the same ground, so an average over them equals this one normal.
        for (auto* w : bench->wheels) w->groundNormal = normal;
        MakeRig({Preset(View::Far)});
        ASSERT_TRUE(camera->Initialize(car));
        Frames(240);
        EXPECT_NEAR(AngleBetween(camera->GetTransform()->Up(), Vector3::up()), c.expected, 0.5f) << "ground " << c.ground;
        bench.reset();
    }
}

TEST_F(ChaseCamera, SpeedShakesTheCameraWithinItsShareOfTheRadiusAndSlowingDownBringsItHome) {
    struct Case {
        float speed;      // m/s
        float share;      // of the radius and of the shake speed
    };
    // The share caps at 1: 60 and 90 m/s allow the same radius and speed, while 37.5 m/s allows
    // half of both.
    const Case cases[] = {{37.5f, 0.5f}, {60.0f, 1.0f}, {90.0f, 1.0f}};
    for (const Case& c : cases) {
        MakeCar();
        CameraPreset shaking = Preset(View::Far);
        shaking.EnableShake = true;
        MakeRig({shaking});
        ASSERT_TRUE(camera->Initialize(car));
        Slide(0, c.speed);
        const CameraPreset& p = *camera->ActivePreset();
        float largest = 0, fastest = 0;  // metres; metres per second
        // Read before the first step, so the jump into the first frame is measured too.
        Vector3 last = camera->CurrentShakeCameraPos;
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            const Vector3 now = camera->CurrentShakeCameraPos;
            largest = std::max({largest, std::fabs(now.x), std::fabs(now.y)});
            fastest = std::max(fastest, (now - last).Magnitude() / Engine::Time::DeltaTime());
            last = now;
        }
        // The lower bound proves that the camera shakes at all; without it a camera standing still
        // would pass both upper bounds. It asks for a fifth of the allowed radius within 300
        // frames.
        EXPECT_GT(largest, 0.2f * c.share * p.ShakeCameraRadius.x) << "speed " << c.speed;
        EXPECT_LE(largest, c.share * p.ShakeCameraRadius.x + 1e-5f);
        // One percent is left for rounding, as the speed is a difference of two close positions
        // divided by a short frame time.
        EXPECT_LE(fastest, c.share * p.ShakeSpeed * 1.01f);
        EXPECT_EQ(camera->CurrentShakeCameraPos.z, 0.0f);

        Slide(0, 10);  // below the shake's start
        Frames(30);
        EXPECT_EQ(camera->CurrentShakeCameraPos, Vector3::zero());
        bench.reset();
    }
}

TEST_F(ChaseCamera, InSlowMotionTheViewTurnsOnRealTimeAndThePivotOnGameTime) {
    MakeCar();
    MakeRig({Preset(View::Far)});
    ASSERT_TRUE(camera->Initialize(car));
    car->SetCurrentGear(1);
    // Half of a 60 degree slide makes the target 30 degrees.
    Slide(60, 10);
    Frames(2);
    // This check may leave the test early, so it comes before the time scale is changed.
    ASSERT_NEAR(camera->TargetHorizontalRotation, 30.0f, 0.01f);
    Engine::Time::SetTimeScale(0.01f);
    camera->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));  // knocked off the car's heading
    Frames(60);
    EXPECT_NEAR(Yaw(YawTransform()->LocalRotation()), 30.0f, 1.0f) << "the view reached its target in a second of real time";
    EXPECT_GT(Yaw(camera->GetTransform()->Rotation()), 85.0f) << "a second of real time is a hundredth of one to the pivot";
    // The scale is static state of Engine::Time and is put back by hand. The checks since the
    // change are EXPECTs, which do not return early, so this line is reached even when they fail.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ChaseCamera, WhatStandsBetweenTheCarAndTheCameraPullsItForwardUnlessItMovesOrIsATrigger) {
    struct Case {
        const char* what;
        bool trigger, body, otherLayer;
        bool blocks;
    };
    const Case cases[] = {
        {"a wall", false, false, false, true},
        {"a trigger", true, false, false, false},
        {"a loose crate", false, true, false, false},
        {"a layer outside the mask", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeCar();
        CameraPreset checking = Preset(View::Far);
        checking.CheckObstacles = true;
        // Without rotation the camera stays straight behind the pivot, so the distances below can
        // be read along z alone.
        checking.EnableRotation = false;
        MakeRig({checking});
        // Bit 0 lets in layer 0 alone, which leaves out the wall that is moved to layer 3.
        camera->ObstacleMask = 1 << 0;
        ASSERT_TRUE(camera->Initialize(car));
        auto* wall = Engine::SceneObject::Create("Wall");
        wall->GetTransform()->SetPosition(car->GetTransform()->Position() + Vector3{0, 0, -3});
        // Ten metres wide and high, so the slanting ray from the pivot to the camera cannot pass
        // beside or over it. Half its 0.2 m thickness puts the near face at 3 - 0.1 = 2.9 m.
        wall->AddComponent<Engine::BoxCollider>()->SetSize({10, 10, 0.2f});
        wall->GetComponent<Engine::BoxCollider>()->SetIsTrigger(c.trigger);
        // Kinematic, so the crate does not fall out of the ray's way during the frames; having a
        // body is what exempts it.
        if (c.body) wall->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        if (c.otherLayer) wall->SetLayer(3);
        Frames(3);
        const Vector3 pivot = camera->GetTransform()->Position();
        const float behind = pivot.z - Parent()->Position().z;  // metres
        if (c.blocks) {
            // The wall's face is 2.9 m behind; the camera stops short of it along the ray.
            const float alongZ = -FarPose.z / FarPose.Magnitude();
            // DistanceToObstacle is measured along the ray, so its z part is smaller: FarPose is
            // about 6.32 m long, 6 of them along z, a factor of about 0.949.
            EXPECT_NEAR(behind, 2.9f - camera->DistanceToObstacle * alongZ, 0.01f);
            EXPECT_NE(camera->Hit.GetCollider(), nullptr);
        } else {
            EXPECT_NEAR(behind, 6.0f, 1e-3f);
        }
        bench.reset();
    }
}

TEST_F(ChaseCamera, TheCameraDropsBackAsTheCarSpeedsUpAndComesForwardAsItBrakes) {
    MakeCar();
    CameraPreset g = Preset(View::Far);
    g.EnableRotation = false;
    g.EnableGForceOffset = true;
    g.GForceLerp = 1.0f;
    MakeRig({g});
    ASSERT_TRUE(camera->Initialize(car));
    float speed = 10;
    for (int i = 0; i < 30; ++i) {
        // Adds 0.3 m/s before each frame, from 10 up to 19 m/s. The second loop takes the same
        // steps back down, so only the sign of the change differs.
        Slide(0, speed += 0.3f);
        Frames(1);
    }
    EXPECT_GT(camera->CarSpeedDelta, 0.0f);
    // The camera sits at negative z, so dropping back means a smaller z: below -6.5 here and above
    // -5.5 after braking.
    EXPECT_LT(Parent()->LocalPosition().z, FarPose.z - 0.5f);
    for (int i = 0; i < 30; ++i) {
        Slide(0, speed -= 0.3f);
        Frames(1);
    }
    EXPECT_LT(camera->CarSpeedDelta, 0.0f);
    EXPECT_GT(Parent()->LocalPosition().z, FarPose.z + 0.5f);
}

TEST_F(ChaseCamera, ASoftMoveToTheNextViewArrivesAndEndsThoughTheShakeMovesTheCamera) {
    MakeCar();
    CameraPreset far = Preset(View::Far), near = Preset(View::Near);
    far.EnableShake = near.EnableShake = true;
    MakeRig({far, near});
    ASSERT_TRUE(camera->Initialize(car));
    Slide(0, 50);
    camera->SetNextCamera();
    Frames(2);
    EXPECT_TRUE(camera->SoftMoveRunning());
    EXPECT_GT((camera->LocalCameraPos - NearPose).Magnitude(), 1.0f) << "it moves over frames, not at once";
    // LocalCameraPos is the moving pose without shake. If the move judged its end by the
    // transform, which includes the shake, it might never arrive.
    EXPECT_NE(Parent()->LocalPosition(), camera->LocalCameraPos) << "the shake moves the camera meanwhile";
    // The limit of 600 frames turns a move that does not end into a failed check instead of a
    // hang.
    for (int i = 0; i < 600 && camera->SoftMoveRunning(); ++i) Frames(1);
    EXPECT_FALSE(camera->SoftMoveRunning());
    EXPECT_LT((camera->LocalCameraPos - NearPose).Magnitude(), 1e-4f);
}

TEST_F(ChaseCamera, TheCarsResetAndTrailerEventsReachTheCameraWhileItIsBound) {
    MakeCar();
    MakeRig({Preset(View::Far), Preset(View::Near)});
    ASSERT_TRUE(camera->Initialize(car));
    car->SetCurrentGear(1);
    Slide(30, 10);
    Frames(60);
    // The view must be visibly turned first, or the reset to identity below would prove nothing.
    // No frame runs after the reset, so the event itself has to do the work.
    ASSERT_GT(Yaw(YawTransform()->LocalRotation()), 10.0f);
    car->ResetVehicle();  // two metres up, facing +Z, at rest
    EXPECT_EQ(YawTransform()->LocalRotation(), Quaternion::identity()) << "the view is put straight behind at once";
    EXPECT_EQ(camera->TargetHorizontalRotation, 0.0f);

    // Pushed off its pose so that the move started by the trailer event has a distance to cover.
    Parent()->SetLocalPosition({5, 5, 5});
    car->OnConnectTrailer.Invoke();
    EXPECT_TRUE(camera->SoftMoveRunning()) << "a trailer changes the size the camera frames";

    camera->Uninitialize();
    const Quaternion turned = Quaternion::Euler(0, 20, 0);
    // A yaw of 20 degrees is a state that a reset would wipe out, so finding it unchanged shows
    // that the listener is gone.
    YawTransform()->SetLocalRotation(turned);
    car->ResetVehicle();
    car->OnConnectTrailer.Invoke();
    EXPECT_EQ(YawTransform()->LocalRotation(), turned) << "an unbound camera no longer hears the car";
}

TEST_F(ChaseCamera, AManualTurnHoldsItsPitchWithinTheLimitsAndWearsOffOnlyWhileDriving) {
    MakeCar();
    Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    auto* input = Engine::SceneObject::Create("Input")->AddComponent<Orvik::CarControllerInput>();
    MakeRig({Preset(View::Far)});
    camera->UserControl = input;
    camera->ManualRotation = true;
    ASSERT_TRUE(camera->Initialize(car));
    input->SetViewDelta({20, -30});
    // Two frames at 20 a frame add up to 40. The pitch gets -30 a frame, which raises the target
    // until it stops at MaxVerticalAngle.
    Frames(2);
    EXPECT_EQ(camera->TargetHorizontalRotation, 40.0f) << "the turn adds up while it is held";
    EXPECT_EQ(camera->TargetVerticalRotation, camera->ActivePreset()->MaxVerticalAngle);
    input->SetViewDelta({0, 0});

    camera->ManualRotation = false;
    car->SetCurrentGear(1);
    Slide(30, 0.5f);  // barely moving: the hold stays
    Frames(120);
    EXPECT_TRUE(camera->CameraWasRotatedManually());
    EXPECT_EQ(camera->TargetHorizontalRotation, 40.0f);
    Slide(30, 10);
    // The delay is in seconds and a second is 60 frames here. A factor of 61 plus 10 frames lands
    // a little past the end: a delay of 2 s would give 132 frames rather than 120.
    Frames(static_cast<int>(camera->DellayAfterMouseMove * 61) + 10);
    EXPECT_FALSE(camera->CameraWasRotatedManually());
    Frames(2);
    EXPECT_NEAR(camera->TargetHorizontalRotation, 15.0f, 0.01f) << "then the automatic turn takes over";
}

TEST(ChaseCameraPreset, ThePoseGrowsWithTheVehicleBetweenItsTwoMarkersAndAFixedRangeGivesOnePose) {
    struct Case {
        float minSize, maxSize;  // metres
        float size;              // metres
        float share;             // of the way from the min pose to the max pose
    };
    // Size maps evenly onto the range and is held at its ends: 22.5 in 5 to 40 is (22.5 - 5) / 35
    // = 0.5, so the pose is {0, 4, -13} with 10 degrees of pitch. An 8 to 8 range has no width to
    // divide by and gives the min pose on both sides.
    const Case cases[] = {{5, 40, 2, 0}, {5, 40, 5, 0}, {5, 40, 22.5f, 0.5f}, {5, 40, 40, 1}, {5, 40, 90, 1}, {8, 8, 20, 0}, {8, 8, 2, 0}};
    for (const Case& c : cases) {
        CameraPreset p;
        p.GetMinLocalPosition = {0, 2, -6};
        p.GetMaxLocalPosition = {0, 6, -20};
        p.GetMinLocalRotation = Quaternion::identity();
        p.GetMaxLocalRotation = Quaternion::Euler(20, 0, 0);
        p.MinTargetVehicleSize = c.minSize;
        p.MaxTargetVehicleSize = c.maxSize;
        const Vector3 expected = p.GetMinLocalPosition + (p.GetMaxLocalPosition - p.GetMinLocalPosition) * c.share;
        EXPECT_LT((p.GetLocalPosition(c.size) - expected).Magnitude(), 1e-4f) << c.minSize << ".." << c.maxSize << " at " << c.size;
        EXPECT_NEAR(p.GetLocalRotation(c.size).EulerAngles().x, 20.0f * c.share, 0.01f);
        // The same preset with its markers' poses still filled in: first person must ignore them
        // and stay at the origin of its parent.
        p.IsFirstPerson = true;
        EXPECT_EQ(p.GetLocalPosition(c.size), Vector3::zero());
        EXPECT_EQ(p.GetLocalRotation(c.size), Quaternion::identity());
    }
}

TEST(ChaseCameraPreset, InitReadsTheMarkersOnceAndRemovesThem) {
    Engine::Testing::Harness harness;
    auto* min = Engine::SceneObject::Create("Min")->GetTransform();
    min->SetLocalPositionAndRotation({0, 2, -6}, Quaternion::Euler(10, 0, 0));
    CameraPreset p;
    p.MinCameraLocalPosition = min;
    p.Init();
    // The marker is checked after a frame has run, which gives its removal time to take effect.
    harness.Step();
    EXPECT_EQ(p.MinCameraLocalPosition.Get(), nullptr) << "the marker is gone";
    EXPECT_EQ(p.GetMaxLocalPosition, p.GetMinLocalPosition) << "no max marker: one pose";
    EXPECT_EQ(p.GetMinLocalPosition, (Vector3{0, 2, -6}));
    // Init copies the rotation to the max pose as well as the position, so a single marker fixes
    // both.
    EXPECT_NEAR(p.GetMaxLocalRotation.EulerAngles().x, 10.0f, 1e-3f);
}

}  // namespace
