// A real race's intro and finish camera with the racing scene's rig, set up and moved as the race
// will: the additive track's root initialises them and starts the intro, the race end raises
// ActivateTrackFinishCamera, an extra chance Respawn(true).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/VirtualCameraBase.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Camera/TrackCinematicController.h"
#include "korvanta/Camera/TrackFinishCameraController.h"
#include "korvanta/Core/EventManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "tests/content/Cameras/RaceOnTrack.h"

namespace CameraContent {
namespace {

using Engine::Vector3;

// Names the object of the camera that is live now, or "none" while the brain has no active one.
std::string Shown(const RaceOnTrack& t) {
    const Engine::VirtualCameraBase* live = t.cameras->CameraRigBrain()->ActiveVirtualCamera();
    return live ? live->GetSceneObject()->GetName() : "none";
}

TEST(TrackCameras, TheIntroShowsItsShotsInTurnThenTheRaceCamera) {
    Engine::Testing::LogCapture log;
    RaceOnTrack t("Beginner_1");
    // RaceOnTrack fills in its track last, after the cameras are found and initialised, so a track
    // here also means that Shown can use the cameras.
    ASSERT_TRUE(t.track && t.track->loaded);
    auto* intro = t.track->Find("TrackCinematicController")->GetComponent<Korvanta::Camera::TrackCinematicController>();
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->virtualCameras.size(), t.track->layout->cinematic.size());
    intro->Init();
    intro->OnPlayCinematic();
    std::vector<std::string> shown;
    for (int i = 0; i < 60 * 12; ++i) {
        t.Frame();
        // Adds a name only when it differs from the last one, so a shot held for a hundred frames
        // appears once, but a return to an earlier shot would appear again and fail the
        // comparison.
        if (shown.empty() || shown.back() != Shown(t)) shown.push_back(Shown(t));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Shot 0", "Shot 1", "Shot 2", "Shot 3", "VehicleCameraController"}));
    // With every shot dropped to this priority, none of them holds the view against the race
    // camera any longer.
    for (const auto& vcam : intro->virtualCameras) EXPECT_EQ(vcam->priority, Korvanta::Camera::TrackCinematicController::DroppedPriority);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(TrackCameras, TheFinishCameraOrbitsThePlayersCarAtTheRaceEnd) {
    Engine::Testing::LogCapture log;
    RaceOnTrack t("Beginner_1");
    ASSERT_TRUE(t.track && t.track->loaded);
    auto* finish = t.track->Find("TrackFinishCameraController")->GetComponent<Korvanta::Camera::TrackFinishCameraController>();
    ASSERT_NE(finish, nullptr);
    // Set up before the event is raised further down, as the track's root would do it.
    finish->Init();
    auto* game = Engine::SceneObject::Create("GameController")->AddComponent<Orvik::GameController>();
    game->AwakeInit();
    game->Init(t.track->Find("StartPoint")->GetTransform());
    // The player's car may take some frames to appear: the wait ends as soon as it does, or after
    // 60 frames, when the assertion below fails.
    for (int i = 0; i < 60 && !game->PlayerCar1(); ++i) t.Frame();
    Orvik::CarController* car = game->PlayerCar1();
    ASSERT_NE(car, nullptr);
    t.Frame(30);
    EXPECT_EQ(Shown(t), "VehicleCameraController");

    Korvanta::EventManager::ActivateTrackFinishCamera();
    // One frame has to be enough: the distance and aim below are read straight after it, so a slow
    // blend from the race camera would fail them.
    t.Frame();
    EXPECT_EQ(Shown(t), "TrackFinishCameraController");
    const Vector3 toCar = car->GetTransform()->Position() - t.Eye()->Position();
    EXPECT_NEAR(toCar.Magnitude(), 9.0f, 0.3f);
    // A dot product of 0.99 allows the view to be about 8 degrees off the car.
    EXPECT_GT(Vector3::Dot(t.Eye()->Forward(), toCar.Normalized()), 0.99f) << "looking at the car";

    Korvanta::EventManager::Respawn(true);
    t.Frame();
    // Going back is a blend, unlike the switch to the finish camera: it is under way after one
    // frame and must be over 90 frames later.
    EXPECT_TRUE(t.cameras->CameraRigBrain()->IsBlending());
    t.Frame(90);
    EXPECT_EQ(Shown(t), "VehicleCameraController");
    EXPECT_FALSE(t.cameras->CameraRigBrain()->IsBlending());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace CameraContent
