// The intro cinematic of an additive track, set up and started as the track's root does (Init, then
// OnPlayCinematic), its skip coming through the hub as the cinematic view's button sends it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Animation/Timeline.h"
#include "engine/Animation/TimelineDirector.h"
#include "engine/CameraRig/CameraShotTrack.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Camera/SkipCinematicMarker.h"
#include "korvanta/Camera/TrackCinematicController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/RacingUIController.h"
#include "tests/korvanta/Camera/CameraRigFixture.h"

namespace {

using Engine::SceneObject;
using Korvanta::Camera::TrackCinematicController;

// The racing scene's references (cameras and the two views) and an additive track's intro of two
// 1 s shots; the race camera waits at priority 10.
struct Intro {
    Intro() {
        Content::RegisterAll();
        brain = CameraTesting::MainCameraBrain();
        auto* cameras = SceneObject::Create("RacingCameraManager")->AddComponent<Korvanta::Camera::RacingCameraManager>();
        cameras->cameraRigBrain = brain;
        raceCamera = SceneObject::Create("Race Camera")->AddComponent<Engine::VirtualCamera>();
        raceCamera->priority = 10;

        auto* ui = SceneObject::Create("RacingUIController")->AddComponent<Korvanta::RacingUIController>();
        hud = SceneObject::Create("HUD")->AddComponent<Engine::Canvas>();
        overlay = SceneObject::Create("Cinematic")->AddComponent<Engine::Canvas>();
        ui->inRaceViewController = hud->GetSceneObject()->AddComponent<Korvanta::InRaceViewController>();
        ui->inRaceViewController->canvas = hud;
        ui->cinematicViewController = overlay->GetSceneObject()->AddComponent<Korvanta::CinematicViewController>();
        ui->cinematicViewController->canvas = overlay;
        auto* references = SceneObject::Create("RacingReferenceManager")->AddComponent<Korvanta::RacingReferenceManager>();
        references->SetRacingCameraManager(cameras);
        references->SetRacingUIController(ui);
        references->Init();

        auto* intro = SceneObject::Create("TrackCinematicController");
        cinematic = intro->AddComponent<TrackCinematicController>();
        auto track = std::make_shared<Engine::CameraShotTrack>();
        for (int i = 0; i < 2; ++i) {
            shots[i] = SceneObject::Create("Shot " + std::to_string(i), intro->GetTransform())->AddComponent<Engine::VirtualCamera>();
            shots[i]->priority = 0;
            track->shots.push_back({double(i), double(i + 1), shots[i]});
            cinematic->virtualCameras.emplace_back(shots[i]);
        }
        other = std::make_shared<Engine::CameraShotTrack>("Renamed Shots");
        auto timeline = std::make_shared<Engine::Timeline>();
        timeline->tracks = {track, other};
        timeline->markers.push_back(std::make_shared<Korvanta::Camera::SkipCinematicMarker>());
        director = intro->AddComponent<Engine::TimelineDirector>();
        director->timeline = timeline;
        cinematic->playableDirector = director;
        title = SceneObject::Create("Title", overlay->GetTransform())->AddComponent<Engine::Text>();
        cinematic->texts.emplace_back(title);
        mainTrack = track;
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness.Step();
            brain->ManualUpdate();
        }
    }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds * 60 + 0.5)); }
    // The HUD, the intro's overlay and its title, each shown or not.
    std::string UI() const {
        return std::string(hud->Enabled() ? "HUD" : "-") + " " + (overlay->Enabled() ? "overlay" : "-") + " " +
               (title->GetSceneObject()->ActiveSelf() ? "title" : "-");
    }

    Engine::Testing::Harness harness;
    Engine::CameraBrain* brain = nullptr;
    Engine::VirtualCamera* raceCamera = nullptr;
    Engine::VirtualCamera* shots[2] = {};
    Engine::Canvas* hud = nullptr;
    Engine::Canvas* overlay = nullptr;
    Engine::Text* title = nullptr;
    TrackCinematicController* cinematic = nullptr;
    Engine::TimelineDirector* director = nullptr;
    std::shared_ptr<Engine::CameraShotTrack> mainTrack, other;
};

TEST(TrackCinematic, PlaysItsShotsWithTheHUDOffThenGivesTheRaceCameraAndTheHUDBack) {
    Intro t;
    t.cinematic->Init();
    EXPECT_EQ(t.cinematic->CameraRigBrain(), t.brain);
    EXPECT_EQ(t.director->GetGenericBinding(t.mainTrack.get()), t.brain) << "the track with the rig's default name";
    EXPECT_EQ(t.director->GetGenericBinding(t.other.get()), nullptr) << "other tracks stay as authored";

    t.cinematic->OnPlayCinematic();
    EXPECT_EQ(t.UI(), "- overlay title");
    t.Frame();
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), t.shots[0]);
    t.Seconds(1.0);
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), t.shots[1]);
    EXPECT_EQ(t.shots[0]->priority, 0);
    EXPECT_EQ(t.UI(), "- overlay title");

    t.Seconds(1.0);  // the director reaches its end and stops
    EXPECT_EQ(t.director->State(), Engine::TimelineDirector::PlayState::Stopped);
    EXPECT_EQ(t.shots[0]->priority, TrackCinematicController::DroppedPriority);
    EXPECT_EQ(t.shots[1]->priority, TrackCinematicController::DroppedPriority);
    EXPECT_EQ(t.UI(), "HUD - -");
    t.Frame();
    EXPECT_EQ(t.brain->ActiveVirtualCamera(), t.raceCamera);
}

// The intro of a free-roam track, set up and started as the track's root does.
void StartInFreeRoam(Intro& t) {
    Korvanta::GlobalVariablesHolderSO::Instance()->SetSelectedRaceCategory(Korvanta::RaceCategory::FreeRoam);
    t.cinematic->Init();
    t.cinematic->OnPlayCinematic();
}

TEST(TrackCinematic, InFreeRoamTheHUDComesBackTwoSecondsAfterTheEndButAtOnceOnASkip) {
    {
        Intro t;
        StartInFreeRoam(t);
        t.Seconds(2.05);
        ASSERT_EQ(t.director->State(), Engine::TimelineDirector::PlayState::Stopped);
        EXPECT_EQ(t.shots[0]->priority, TrackCinematicController::DroppedPriority) << "the cameras drop at once";
        EXPECT_EQ(t.UI(), "- overlay title");
        t.Seconds(1.9);
        EXPECT_EQ(t.UI(), "- overlay title");
        t.Seconds(0.2);
        EXPECT_EQ(t.UI(), "HUD - -");
    }
    {
        Intro t;
        StartInFreeRoam(t);
        t.Seconds(0.5);
        Korvanta::EventManager::SkipCinematic();
        EXPECT_EQ(t.director->State(), Engine::TimelineDirector::PlayState::Stopped);
        EXPECT_EQ(t.shots[0]->priority, TrackCinematicController::DroppedPriority);
        EXPECT_EQ(t.UI(), "HUD - -");
        t.Frame();
        EXPECT_EQ(t.brain->ActiveVirtualCamera(), t.raceCamera);
    }
}

TEST(TrackCinematic, TheHubsPlayStartsItAndAGoneIntroHearsNothing) {
    Intro t;
    t.cinematic->Init();
    Korvanta::EventManager::PlayCinematic();
    EXPECT_EQ(t.director->State(), Engine::TimelineDirector::PlayState::Playing);
    const size_t skips = Korvanta::EventManager::OnSkipCinematic.Count();
    const size_t plays = Korvanta::EventManager::OnPlayCinematic.Count();
    Engine::Destroy(t.cinematic->GetSceneObject());
    t.Frame();
    EXPECT_EQ(Korvanta::EventManager::OnSkipCinematic.Count(), skips - 1);
    EXPECT_EQ(Korvanta::EventManager::OnPlayCinematic.Count(), plays - 1);
    Korvanta::EventManager::SkipCinematic();  // a later race's skip button
    EXPECT_EQ(t.UI(), "- overlay title") << "nothing changes";
}

}  // namespace
