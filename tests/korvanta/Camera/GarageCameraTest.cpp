// The showroom camera, set up as the garage's root does (Init) and moved by what the garage asks of
// it; it needs no race. The player's drags and wheel come through the game's "Camera" input map.

#include <gtest/gtest.h>

#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/Input/InputSystem.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Camera/FreeLookInput.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "tests/korvanta/Camera/CameraRigFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Korvanta::Camera::GarageCameraController;

// The garage's camera as the content lays it out: an orbit round the vehicle's place on the stand,
// turned directly by the drags, shown by a brain that updates itself.
struct Showroom {
    Showroom() {
        Content::RegisterAll();
        SceneObject::Create("CoroutineHelper")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
        SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
        auto* eye = SceneObject::Create("Main Camera");
        eye->SetTag(Engine::Camera::MainCameraTag);
        eye->AddComponent<Engine::Camera>();
        brain = eye->AddComponent<Engine::CameraBrain>();
        auto* place = SceneObject::Create("Vehicle Place");
        place->GetTransform()->SetPosition({0, 0.25f, 0});

        auto* o = SceneObject::Create("GarageCameraController");
        o->SetActive(false);
        vcam = o->AddComponent<Engine::VirtualCamera>();
        vcam->follow = place->GetTransform();
        body = o->AddComponent<Engine::FramingBody>();
        body->cameraDistance = 8;
        body->trackedObjectOffset = {0, 0.65f, 0};
        body->xDamping = body->yDamping = body->zDamping = 0;
        pov = o->AddComponent<Engine::OrbitAim>();
        pov->horizontalAxis = {0, -180, 180, true, 0};
        pov->verticalAxis = {0, 2, 45, false, 0};
        look = SceneObject::Create("Free Look", o->GetTransform())->AddComponent<Korvanta::Camera::FreeLookInput>();
        look->virtualCamera = vcam;
        look->camDefaultXValue = 24;
        look->camDefaultYValue = 10;
        look->defaultFOV = 55;
        look->isActive = true;
        controller = o->AddComponent<GarageCameraController>();
        controller->virtualCamera = vcam;
        controller->freeLookInput = look;
        controller->trackedObjectOffsetForMainMenu = {-1.4f, 0.65f, 0};
        controller->verticalAxisMinValueForMainMenu = 10;
        controller->tweenDuration = 0.5f;
        controller->tweenEase = Engine::Ease::Linear;
        controller->distanceTweenDuration = 0.8f;
        controller->distanceTweenEase = Engine::Ease::Linear;
        o->SetActive(true);
    }

    // A stand-in vehicle asking for `distance` m, announcing itself as a spawned vehicle does.
    void Spawn(float distance) {
        auto* data = static_cast<Korvanta::VehicleDatabaseSO*>(
            Engine::Resources::Add("Vehicles/test", std::make_unique<Korvanta::VehicleDatabaseSO>()));
        data->LoadEditorValues({{"id", "test"}, {"manualCameraDistance", true}, {"cameraDistance", distance}});
        auto* vehicle = SceneObject::Create("Vehicle");
        vehicle->SetActive(false);
        auto* manager = vehicle->AddComponent<Korvanta::VehicleManager>();
        manager->vehicleDatabase = data;
        vehicle->SetActive(true);
    }
    void Seconds(double seconds) { harness.StepSeconds(seconds); }

    Engine::Testing::Harness harness;
    Engine::CameraBrain* brain = nullptr;
    Engine::VirtualCamera* vcam = nullptr;
    Engine::FramingBody* body = nullptr;
    Engine::OrbitAim* pov = nullptr;
    Korvanta::Camera::FreeLookInput* look = nullptr;
    GarageCameraController* controller = nullptr;
};

TEST(GarageCamera, InitTakesTheRigAndEachSpawnedVehicleTweensTheDistance) {
    Showroom s;
    s.pov->horizontalAxis.value = 100;
    s.controller->Init();
    EXPECT_EQ(s.controller->FramingTransposer(), s.body);
    EXPECT_EQ(s.controller->Pov(), s.pov);
    EXPECT_FLOAT_EQ(s.pov->horizontalAxis.value, 24) << "the orbit back at its start";
    s.Spawn(4.8f);
    s.Seconds(0.4);
    EXPECT_NEAR(s.body->cameraDistance, 8 + (4.8f - 8) * 0.5f, 0.05f);
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.body->cameraDistance, 4.8f);
    // 4.8 m from the framed point, 0.65 m above the stand.
    const Engine::Transform* eye = s.brain->GetTransform();
    const Vector3 framed = eye->Position() + eye->Forward() * 4.8f;
    EXPECT_NEAR(framed.x, 0, 0.05f);
    EXPECT_NEAR(framed.z, 0, 0.2f);

    s.controller->SetEnabled(false);  // unsubscribed while disabled
    s.Spawn(9);
    s.Seconds(1);
    EXPECT_FLOAT_EQ(s.body->cameraDistance, 4.8f);
}

// One sequence: first the framing's offset, then the lowest pitch, each over the tween duration.
TEST(GarageCamera, TheMainMenuFramingAndBackOneAfterTheOther) {
    Showroom s;
    s.controller->Init();
    s.controller->SetMainMenuSettings();
    s.Seconds(0.25);
    EXPECT_NEAR(s.body->trackedObjectOffset.x, -0.7f, 0.05f);
    EXPECT_FLOAT_EQ(s.pov->verticalAxis.minValue, 2) << "not before the offset is there";
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.body->trackedObjectOffset.x, -1.4f);
    EXPECT_NEAR(s.pov->verticalAxis.minValue, 6, 0.25f);
    s.Seconds(0.3);
    EXPECT_FLOAT_EQ(s.pov->verticalAxis.minValue, 10);

    s.controller->SetDefaultSettings();
    s.Seconds(1.1);
    EXPECT_TRUE(s.body->trackedObjectOffset == Vector3(0, 0.65f, 0));
    EXPECT_FLOAT_EQ(s.pov->verticalAxis.minValue, 2);
}

// A mouse drag across the screen turns the orbit; the orbit's pitch stays within its limits
// however far the drag goes, and the wheel zooms within 30 to 60 degrees.
TEST(GarageCamera, DragsAndTheWheelTurnAndZoomWithinTheLimits) {
    Showroom s;
    s.controller->Init();
    Engine::InputSystem::SetControl("<Mouse>/leftButton", 1);
    s.harness.Step();
    Engine::InputSystem::SetControl("<Mouse>/delta", Vector2(640, 0));  // half the 1280 px width
    s.harness.Step();
    EXPECT_FLOAT_EQ(s.pov->horizontalAxis.value, 24 + 100);
    Engine::InputSystem::SetControl("<Mouse>/delta", Vector2(0, 3600));  // up, far: looks up to the lowest pitch
    s.harness.Step();
    EXPECT_FLOAT_EQ(s.pov->verticalAxis.value, 2);
    Engine::InputSystem::SetControl("<Mouse>/delta", Vector2(0, -3600));
    s.harness.Step();
    EXPECT_FLOAT_EQ(s.pov->verticalAxis.value, 45);
    const Engine::Transform* eye = s.brain->GetTransform();
    EXPECT_NEAR(eye->EulerAngles().x, 45, 0.01f) << "the camera looks down as steeply as allowed";

    Engine::InputSystem::SetControl("<Mouse>/leftButton", 0);
    Engine::InputSystem::SetControl("<Mouse>/scroll", Vector2(0, 120));
    s.harness.Step();
    EXPECT_FLOAT_EQ(s.vcam->lens.fieldOfView, 60) << "55 + 6, no wider than 60";
    for (int i = 0; i < 3; ++i) {
        Engine::InputSystem::SetControl("<Mouse>/scroll", Vector2(0, -120));
        s.harness.Step();
        Engine::InputSystem::SetControl("<Mouse>/scroll", Vector2(0, 0));
        s.harness.Step();
    }
    EXPECT_FLOAT_EQ(s.vcam->lens.fieldOfView, 42);
    Engine::InputSystem::SetControl("<Mouse>/scroll", Vector2(0, -1200));
    s.harness.Step();
    EXPECT_FLOAT_EQ(s.vcam->lens.fieldOfView, 30);
    EXPECT_FLOAT_EQ(s.brain->OutputCamera()->fieldOfView, 30);
}

// The distance that fits a 4 m long, 2 m wide body into a 1280x720 view: (4 * 1.95 / (16/9) / 2) /
// tan 30 + 2 / 2.
TEST(GarageCamera, TheAutomaticDistanceFitsTheBodyInTheView) {
    Showroom s;
    s.controller->Init();
    auto* vehicle = SceneObject::Create("Vehicle");
    auto* renderer = SceneObject::Create("Body", vehicle->GetTransform());
    renderer->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box({2, 1.4f, 4}));
    auto* body = renderer->AddComponent<Engine::MeshRenderer>();
    vehicle->SetActive(false);
    auto* manager = vehicle->AddComponent<Korvanta::VehicleManager>();
    manager->bodyMeshRenderer = body;
    s.controller->SetCameraDistanceAuto(manager);
    EXPECT_NEAR(s.body->cameraDistance, (4 * 1.95f / (1280.0f / 720.0f) / 2) / 0.57735026f + 1, 1e-3f);
}

}  // namespace
