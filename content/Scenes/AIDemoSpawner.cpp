/*
 * Puts the demo's cars on the circuit when the scene starts and gives the computer-driven ones
 * their drivers. Each car goes through Place, which turns a distance and offset into a position
 * and heading; the spawn methods then add the control component, its config and its route or
 * target. The routes and the game controller must have been set by the scene's builder before
 * Start runs.
 */
#include "content/Scenes/AIDemoSpawner.h"

#include <string>

#include "content/Scenes/AIDemoCircuit.h"
#include "content/Scenes/AIDemoScene.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Storage/Resources.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"
#include "orvik/GamePlay/AI/DriftAIControl.h"
#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"
#include "orvik/GamePlay/AI/PursuitAIControl.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"
#include "orvik/GamePlay/AI/RaceAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"

namespace Content {

namespace {

// The car of template `key` standing on the circuit at `at` m along it, `offset` m right of the
// centre line, facing along it turned `turn` degrees further right; named `name`.
Orvik::CarController* Place(const std::string& key, float at, float offset, float turn, const std::string& name) {
    const CoursePose pose = AIDemoCircuit::Line().At(AIDemoCircuit::Wrap(at));
    const Engine::Vector3 position = AIDemoCircuit::Line().PointAt(AIDemoCircuit::Wrap(at), offset, VehicleSpawnHeight(key));
    // The road's heading at that distance is the base, so a turn of 0 faces the car along the lap.
    Engine::SceneObject* root = Engine::Instantiate(key, position, Engine::Quaternion::Euler(0, pose.heading + turn, 0));
    // The result is null if no object was made or it has no CarController; callers check for this
    // and go on without that car.
    if (!root) return nullptr;
    root->SetName(name);
    return root->GetComponent<Orvik::CarController>();
}

}  // namespace

void AIDemoSpawner::Start() {
    // The player's car comes first because the pursuer takes it as its target.
    Orvik::CarController* player = SpawnPlayer();
    SpawnRaceDrivers();
    SpawnDriftDriver();
    SpawnPursuer(player);
}

Orvik::CarController* AIDemoSpawner::SpawnPlayer() {
    const AIDemo::Slot slot = AIDemo::PlayerSlot();
    Orvik::CarController* car = Place(ChosenVehicleKey(), slot.at, slot.offset, 0, "Player Car");
    if (Orvik::GameController* game = gameController.Get(); game && car) {
        // The controller is initialised before it is handed the car. No car was selected earlier,
        // hence the null first argument.
        game->AwakeInit();
        game->UpdateSelectedCar(nullptr, car);
    }
    return car;
}

void AIDemoSpawner::SpawnRaceDrivers() {
    auto* config = Engine::Resources::Load<Orvik::RaceAIConfigAsset>(AIDemo::RaceConfig);
    int place = 1;
    for (const AIDemo::Slot& slot : AIDemo::RaceGrid()) {
        // The number goes up even when a car cannot be placed, so the other drivers keep the
        // numbers of their grid places.
        const std::string name = "Race Driver " + std::to_string(place++) + " (" + slot.vehicle + ")";
        if (Orvik::CarController* car = Place(VehicleTemplateKey(slot.vehicle), slot.at, slot.offset, 0, name)) {
            auto* driver = car->GetSceneObject()->AddComponent<Orvik::RaceAIControl>();
            driver->AIConfigAsset = config;
            // The five race drivers share one config and one route, so a change to either object
            // reaches them all.
            driver->AIPath = route.Get();
        }
    }
}

void AIDemoSpawner::SpawnDriftDriver() {
    const AIDemo::Slot slot = AIDemo::DriftSlot();
    if (Orvik::CarController* car = Place(VehicleTemplateKey(slot.vehicle), slot.at, slot.offset, 0, "Drift Driver (" + slot.vehicle + ")")) {
        auto* driver = car->GetSceneObject()->AddComponent<Orvik::DriftAIControl>();
        driver->AIConfigAsset = Engine::Resources::Load<Orvik::DriftAIConfigAsset>(AIDemo::DriftConfig);
        // This route has its own offset and speed limits; the race route would take the car off
        // the line it starts on.
        driver->AIPath = driftRoute.Get();
    }
}

void AIDemoSpawner::SpawnPursuer(Orvik::CarController* target) {
    const std::string vehicle = AIDemo::PursuerVehicle();
    // Turned from the road's heading to face it across its left-hand side.
    const float facing = AIDemoCircuit::LayByOffset < 0 ? 90.0f : -90.0f;
    // The road's heading here is 90 degrees after the first bend, so the car faces 180 degrees and
    // looks straight at the road from 50 m to its left.
    Orvik::CarController* car = Place(VehicleTemplateKey(vehicle), AIDemoCircuit::LayByAt(), AIDemoCircuit::LayByOffset, facing,
                                      "Pursuer (" + vehicle + ")");
    if (!car) return;
    auto* driver = car->GetSceneObject()->AddComponent<Orvik::PursuitAIControl>();
    driver->AIConfigAsset = Engine::Resources::Load<Orvik::PursuitAIConfigAsset>(AIDemo::PursuitConfig);
    // Without a player's car the pursuer is still placed, but its target is left unset.
    if (target) driver->TargetRB = target->RB();
}

}  // namespace Content
