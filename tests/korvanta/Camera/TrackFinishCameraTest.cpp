// The additive track's finish camera, set up as the track's root does (Init) and moved by the hub
// events the race flow raises: ActivateTrackFinishCamera on every race end, Respawn(true) for an
// extra chance.

#include <gtest/gtest.h>

#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Camera/TrackFinishCameraController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/Input/GameInputs.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "tests/Support/RaceContext.h"
#include "tests/korvanta/Camera/CameraRigFixture.h"

namespace {

using Engine::CameraBlendDefinition;
using Engine::SceneObject;
using Engine::Vector3;
using Korvanta::EventManager;
using Korvanta::Camera::FreeLookInput;
using Korvanta::Camera::TrackFinishCameraController;

struct FinishScene {
    struct Registered {
        Registered() { Content::RegisterAll(); }
    };

    FinishScene() {
        // Spawned vehicles let go of their loads a frame later, on the shared routine runner.
        SceneObject::Create("CoroutineHelper")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
        inputs = SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>();
        inputs->Init();
        brain = CameraTesting::MainCameraBrain(blend);
        auto* race = SceneObject::Create("Race Camera");
        race->GetTransform()->SetPosition({0, 10, -20});
        raceCamera = race->AddComponent<Engine::VirtualCamera>();
        raceCamera->priority = 10;

        auto* finish = SceneObject::Create("TrackFinishCameraController");
        finish->SetActive(false);
        vcam = finish->AddComponent<Engine::VirtualCamera>();
        vcam->priority = 0;
        finish->AddComponent<Engine::FramingBody>()->cameraDistance = 9;
        auto* orbit = finish->AddComponent<Engine::OrbitAim>();
        orbit->horizontalAxis = {0, -180, 180, true, 0};
        orbit->verticalAxis = {0, 0, 60, false, 0};
        auto* lookObject = SceneObject::Create("Free Look", finish->GetTransform());
        lookObject->SetActive(false);
        look = lookObject->AddComponent<FreeLookInput>();
        look->virtualCamera = vcam;
        look->camDefaultXValue = 90;
        look->camDefaultYValue = 20;
        controller = finish->AddComponent<TrackFinishCameraController>();
        controller->virtualCamera = vcam;
        controller->freeLookInput = look;
        finish->SetActive(true);
    }

    // The player's car, spawned by the base track's game controller as a race spawns it.
    Orvik::CarController* SpawnPlayerCar() {
        context.ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/hatch"));
        auto* start = SceneObject::Create("Start Point")->GetTransform();
        start->SetPosition({20, 1, 40});
        auto* game = SceneObject::Create("GameController")->AddComponent<Orvik::GameController>();
        game->AwakeInit();
        game->Init(start);
        for (int i = 0; i < 10 && !game->PlayerCar1(); ++i) Frame();
        return game->PlayerCar1();
    }
    void Frame() {
        harness.Step();
        brain->ManualUpdate();
    }
    const std::vector<Korvanta::GameInputs::ICameraActions*>& CameraReceivers() const {
        return inputs->GameInputs()->m_CameraActionsCallbackInterfaces;
    }

    Engine::Testing::Harness harness;
    Registered registered;
    RaceTesting::RaceContext context;
    const CameraBlendDefinition blend = CameraBlendDefinition::Over(CameraBlendDefinition::Style::EaseInOut, 1.0f);
    Korvanta::GlobalInputManager* inputs = nullptr;
    Engine::CameraBrain* brain = nullptr;
    Engine::VirtualCamera* raceCamera = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
    FreeLookInput* look = nullptr;
    TrackFinishCameraController* controller = nullptr;
};

TEST(TrackFinishCamera, CutsInOnThePlayersCarAtTheRaceEndWithFreeLookOn) {
    FinishScene s;
    s.controller->Init();
    EXPECT_EQ(s.controller->CameraRigBrain(), s.brain);
    Orvik::CarController* car = s.SpawnPlayerCar();
    ASSERT_NE(car, nullptr);
    s.Frame();
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.raceCamera);
    EXPECT_TRUE(s.CameraReceivers().empty()) << "the free look waits, inactive, for the race end";

    EventManager::ActivateTrackFinishCamera();
    EXPECT_EQ(s.brain->defaultBlend.BlendTime(), 0.0f);
    EXPECT_EQ(s.vcam->follow.Get(), car->GetTransform());
    EXPECT_EQ(s.vcam->lookAt.Get(), car->GetTransform());
    EXPECT_EQ(s.vcam->priority, TrackFinishCameraController::ActivePriority);
    EXPECT_TRUE(s.look->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(s.look->isActive);
    EXPECT_EQ(s.CameraReceivers(), (std::vector<Korvanta::GameInputs::ICameraActions*>{s.look}));

    s.Frame();
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.vcam);
    EXPECT_FALSE(s.brain->IsBlending()) << "a cut";
    // 9 m from the car, back along the view the free look starts at (yaw 90, 20 degrees down).
    const Vector3 view = Engine::Quaternion::Euler(20, 90, 0) * Vector3::forward();
    const Vector3 expected = car->GetTransform()->Position() - view * 9.0f;
    EXPECT_LT(Vector3::Distance(s.brain->GetTransform()->Position(), expected), 0.05f);
}

// The decision for an extra chance: the race goes on, so the finish camera drops back to where it
// rested, free look goes off and the brain blends back to the race camera as it did before the cut.
TEST(TrackFinishCamera, AnExtraChanceGivesTheRaceCameraBack) {
    FinishScene s;
    s.controller->Init();
    ASSERT_NE(s.SpawnPlayerCar(), nullptr);
    EventManager::ActivateTrackFinishCamera();
    s.Frame();
    EventManager::Respawn(false);  // an ordinary respawn changes nothing here
    EXPECT_EQ(s.vcam->priority, TrackFinishCameraController::ActivePriority);

    EventManager::Respawn(true);
    EXPECT_EQ(s.vcam->priority, 0);
    EXPECT_FALSE(s.look->isActive);
    EXPECT_FALSE(s.look->GetSceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(s.brain->defaultBlend.BlendTime(), 1.0f);
    EXPECT_EQ(s.brain->defaultBlend.style, CameraBlendDefinition::Style::EaseInOut);
    s.Frame();
    EXPECT_EQ(s.brain->ActiveVirtualCamera(), s.raceCamera);
    EXPECT_TRUE(s.brain->IsBlending());

    // A second race end cuts again; once the track's root is disabled the hub no longer reaches it.
    EventManager::ActivateTrackFinishCamera();
    EXPECT_EQ(s.vcam->priority, TrackFinishCameraController::ActivePriority);
    EventManager::Respawn(true);
    s.controller->OnDisableInit();
    EventManager::ActivateTrackFinishCamera();
    EXPECT_EQ(s.vcam->priority, 0);
}

}  // namespace
