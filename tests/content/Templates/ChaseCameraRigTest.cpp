/*
 * Drives the player's car on the test track and measures the chase camera against it: how far
 * behind, above and to the side it sits, and how squarely it aims. ViewOf does that measuring for
 * the drive down the straight and into the turn, while the other tests compare positions and
 * directions themselves. PlayerOnTestTrack supplies the car and camera, except in the test without
 * a car, which builds ground, sky and camera on its own. Each test steps the harness before it
 * judges the camera's pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Templates/ChaseCameraRig.h"
#include "orvik/GamePlay/PlayerControl/CameraController.h"
#include "tests/Support/CameraViewFromCar.h"
#include "tests/Support/PlayerOnTestTrack.h"

namespace PlayerDrive {

namespace {

using Engine::Vector3;

using View = TestSupport::CameraView;

// Where the camera is, seen from what it frames (the car's centre), and how squarely it looks at it.
View ViewOf(const Engine::Camera& camera, const Orvik::CarController& car) {
    const Vector3 centre = car.GetTransform()->TransformPoint(car.Bounds().center);
    return TestSupport::ViewFromCar(*camera.GetTransform(), *car.GetTransform(), centre, centre);
}

TEST(ChaseCameraRig, StaysBehindAndAboveTheCarDownTheStraightAndThroughATurn) {
    PlayerOnTestTrack t;
    ASSERT_NE(t.car, nullptr);
    ASSERT_NE(t.camera, nullptr);
    auto* rig = Engine::FindObjectOfType<Orvik::CameraController>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->IsInitialized()) << "the player binds its chase camera with the car";
    EXPECT_EQ(rig->ActivePreset()->PresetName, "Far");
    const float z0 = t.car->GetTransform()->Position().z;
    t.Press("<Keyboard>/w");
    // The step count caps the drive at 30 s of 60 steps each, so a car that never gets going ends
    // the loop and fails the next line instead of hanging the test.
    for (int i = 0; i < 60 * 30 && t.car->GetTransform()->Position().z < z0 + 100; ++i) t.harness.Step();
    ASSERT_GT(t.car->GetTransform()->Position().z, z0 + 100) << "the car should cover 100 m in 30 s";
    View v = ViewOf(*t.camera, *t.car);
    EXPECT_GT(v.behind, 5.5f);
    EXPECT_LT(v.behind, 9.0f);
    EXPECT_NEAR(v.side, 0.0f, 0.3f);
    EXPECT_GT(v.above, 1.0f);
    EXPECT_LT(v.above, 2.5f);
    EXPECT_GT(v.aim, 0.99f);
    ::testing::Test::RecordProperty("straight_behind_m", std::to_string(v.behind));

    // Through a long right-hander the view lags the car's heading but never loses it.
    t.Press("<Keyboard>/w", 0);
    t.Press("<Keyboard>/d");
    float worstSide = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        t.harness.Step();
        v = ViewOf(*t.camera, *t.car);
        EXPECT_GT(v.behind, 4.0f);
        EXPECT_GT(v.aim, 0.98f);
        // Keeps the largest swing to either side over the 180 steps; distance and aim are checked
        // on every one of them, so a brief loss of the car fails too.
        worstSide = std::max(worstSide, std::abs(v.side));
    }
    // A camera fixed rigidly to the car would keep its side offset near zero and fail here.
    EXPECT_GT(worstSide, 0.2f) << "the view swings round after the car, not rigidly with it";
    EXPECT_LT(worstSide, 4.0f);
    ::testing::Test::RecordProperty("turn_worst_side_m", std::to_string(worstSide));
}

TEST(ChaseCameraRig, KeepsItsPoseWhileThereIsNoCar) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    Content::BuildTestTrackGround();
    Engine::Camera* camera = Content::TestTrackSky();
    ASSERT_NE(camera, nullptr);
    Content::AddChaseCamera(*camera, nullptr);
    harness.Step();
    const Vector3 position = camera->GetTransform()->Position();
    const Vector3 forward = camera->GetTransform()->Forward();
    harness.Step(30);
    EXPECT_EQ(camera->GetTransform()->Position(), position);
    EXPECT_EQ(camera->GetTransform()->Forward(), forward);
}

TEST(ChaseCameraRig, HoldsTheLastViewWhenTheCarIsGone) {
    PlayerOnTestTrack t;
    ASSERT_NE(t.car, nullptr);
    t.harness.Step(30);
    Engine::Destroy(t.car->GetSceneObject());
    t.harness.Step();  // the car goes at the end of the frame
    // Read after the car has gone, so the last bit of following does not count as drift.
    const Vector3 position = t.camera->GetTransform()->Position();
    t.harness.Step(30);
    EXPECT_EQ(t.camera->GetTransform()->Position(), position);
}

TEST(ChaseCameraRig, TheDriversViewSitsAtTheCarsEyesAndLooksAhead) {
    PlayerOnTestTrack t;
    ASSERT_NE(t.car, nullptr);
    auto* rig = Engine::FindObjectOfType<Orvik::CameraController>();
    ASSERT_NE(rig, nullptr);
    rig->SetNextCamera();
    rig->SetNextCamera();
    // Two switches from the starting preset must land on the first-person one; if the presets
    // change order, this stops the test before the pose checks mislead.
    ASSERT_TRUE(rig->ActivePreset()->IsFirstPerson);
    t.harness.Step(120);
    const Vector3 eye = t.car->FirstPersonCameraPos->Position();
    EXPECT_LT((t.camera->GetTransform()->Position() - eye).Magnitude(), 0.05f) << "the camera sits at the driver's eyes";
    // Both directions are unit vectors, so 0.99 allows about 8 degrees between them.
    EXPECT_GT(Vector3::Dot(t.camera->GetTransform()->Forward(), t.car->GetTransform()->Forward()), 0.99f);
}

}  // namespace

}  // namespace PlayerDrive
