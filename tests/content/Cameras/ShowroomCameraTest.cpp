// The garage scene's camera as the content builds it: it frames the stand as the hall's camera
// did, the player may drag it round at once, and once the garage's root has set it up each vehicle
// put on the stand brings it to that vehicle's distance.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Addressables/Addressables.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/Templates.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/Vehicle/VehicleManager.h"

namespace {

using Engine::Vector3;

TEST(ShowroomCamera, FramesTheStandTurnsByDragAndFitsEachVehicle) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    Engine::Testing::LogCapture log;
    Engine::SceneObject::Create("CoroutineHelper")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
    Engine::SceneObject::Create("GlobalInputManager")->AddComponent<Korvanta::GlobalInputManager>()->Init();
    auto load = Engine::Addressables::LoadSceneAsync(Content::GarageSceneKey, Engine::LoadSceneMode::Additive);
    for (int i = 0; i < 10 && !load.IsDone(); ++i) harness.Step();
    auto* controller = Engine::FindObjectOfType<Korvanta::Camera::GarageCameraController>();
    ASSERT_NE(controller, nullptr);
    harness.StepSeconds(2);
    const Engine::Transform* eye = Engine::Camera::Main()->GetTransform();
    EXPECT_LT(Vector3::Distance(eye->Position(), {-3.2f, 2.3f, -7.2f}), 0.15f) << "where the hall's camera stood";

    controller->Init();  // as the garage's root will
    Engine::InputSystem::SetControl("<Mouse>/leftButton", 1);
    harness.Step();
    Engine::InputSystem::SetControl("<Mouse>/delta", Engine::Vector2(-128, 0));
    harness.Step();
    EXPECT_FLOAT_EQ(controller->Pov()->horizontalAxis.value, 24 - 20) << "a tenth of the screen's width: 20 degrees";
    Engine::InputSystem::SetControl("<Mouse>/leftButton", 0);

    Engine::SceneObject* car = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), Content::GarageHall::StandTop());
    const float wanted = car->GetComponent<Korvanta::VehicleManager>()->VehicleDatabase()->CameraDistance();
    EXPECT_GT(wanted, 3.0f) << "the hatch's data asks for its own distance";
    harness.StepSeconds(2);
    EXPECT_FLOAT_EQ(controller->FramingTransposer()->cameraDistance, wanted);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
