#include <gtest/gtest.h>

#include <string>

#include "content/Templates/CrasherAim.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/EventManager.h"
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

}  // namespace
