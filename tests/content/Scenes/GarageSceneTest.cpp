#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Templates/CrasherAim.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Objects/SceneObject.h"
#include "engine/CameraRig/FramingBody.h"
#include "engine/CameraRig/OrbitAim.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/StartupFixture.h"

namespace {

using Korvanta::GlobalSceneManager;

class GarageScene : public StartupTests::StartupFixture {
protected:
    static int Vehicles() { return static_cast<int>(Engine::FindObjectsOfType<Korvanta::VehicleManager>(true).size()); }
    static int Crashers() { return static_cast<int>(Engine::FindObjectsOfType<Content::CrasherAim>(true).size()); }
};

// The showroom comes with the main menu: the selected vehicle is put on the stand while the main
// menu is the scene (which completes the loading popup) and the first crasher comes at once.
TEST_F(GarageScene, TheMainMenuShowsTheSelectedVehicleOnTheStandAndCrashesIt) {
    std::vector<GlobalSceneManager::ActiveScene> spawnedIn;
    const Engine::Delegate<void(Korvanta::VehicleManager*)> spawned(
        [&spawnedIn](Korvanta::VehicleManager*) { spawnedIn.push_back(FlowManager()->GetActiveScene()); });
    Korvanta::EventManager::OnVehicleSpawned += spawned;
    HubTesting::HubRecorder hub;
    Boot();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    ASSERT_EQ(spawnedIn.size(), 1u);
    EXPECT_EQ(spawnedIn.front(), GlobalSceneManager::ActiveScene::MainMenu);
    EXPECT_EQ(hub.Count("LoadingPopupHide"), 1) << "the showroom's vehicle completes the loading popup";
    auto* vehicle = Engine::FindObjectOfType<Korvanta::VehicleManager>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->GetSceneObject()->GetName(), "Vehicle_hatch");
    EXPECT_EQ(vehicle->GetSceneObject()->GetScene().Name(), Content::GarageSceneKey);
    Engine::Vector3 offset = vehicle->GetTransform()->Position() - Content::GarageHall::VehiclePlace();
    EXPECT_LT(offset.Magnitude(), 0.5f) << "on the stand";
    EXPECT_EQ(Korvanta::GlobalVariablesHolderSO::Instance()->CurrentSceneBaseName(), Korvanta::Common::BaseSceneName::Showroom);

    // Back to the main menu (as a race's home button does): the old garage goes with its vehicle,
    // and the new one shows one vehicle again.
    FlowManager()->LoadMainScene();
    bool reloaded = false;
    for (int i = 0; i < 600 && !(reloaded && Crashers() == 1); ++i) {
        harness.Step();
        EXPECT_LE(Vehicles(), 1);
        EXPECT_LE(Crashers(), 1);
        reloaded |= spawnedIn.size() == 2;
    }
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(Vehicles(), 1);
    Korvanta::EventManager::OnVehicleSpawned -= spawned;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// The garage view's show and hide, as the view raises them, move the showroom's camera between
// its two framings, and a pick puts its orbit back to the start.
TEST_F(GarageScene, TheGarageViewMovesTheCameraBetweenTheViewsFramingAndTheMenusAndAPickResetsItsAngle) {
    using Korvanta::EventManager;
    Boot();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    auto* camera = Engine::FindObjectOfType<Korvanta::Camera::GarageCameraController>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->FramingTransposer(), nullptr) << "the garage's Init set the camera up";
    const Engine::Vector3 viewOffset = camera->FramingTransposer()->trackedObjectOffset;  // metres
    const float viewLowest = camera->Pov()->verticalAxis.minValue;                        // degrees
    // The framing's offset, then its lowest pitch, tween to their new values.
    auto settled = [&](const Engine::Vector3& offset, float lowest) {
        return StepUntil([&] {
            return (camera->FramingTransposer()->trackedObjectOffset - offset).Magnitude() < 1e-3f &&
                   std::abs(camera->Pov()->verticalAxis.minValue - lowest) < 1e-3f;
        }, 180);
    };

    EventManager::PlayGarageCrashSimulation();  // the view hides: the main menu's framing
    EXPECT_TRUE(settled(camera->trackedObjectOffsetForMainMenu, camera->verticalAxisMinValueForMainMenu));

    camera->Pov()->horizontalAxis.value += 70;  // dragged round
    EventManager::PauseGarageCrashSimulation();  // the view shows: its own framing ...
    EventManager::VehicleSpawnRequest(Korvanta::AllVehiclesHolderSO::Instance()->VehicleDatabases()[2].Get());
    EXPECT_FLOAT_EQ(camera->Pov()->horizontalAxis.value, 24.0f) << "... and the picked vehicle from the start angle";
    EXPECT_TRUE(settled(viewOffset, viewLowest));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
