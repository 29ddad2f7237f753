/*
 * Applies the scene and vehicle choices before the game boots, then puts a driver on the player's
 * car once that car exists. Prepare has to run before the start-up scene loads, because it changes
 * the settings and the active race that the start-up uses. AfterFrame looks for the car each frame
 * and equips it once, while DriveByScript equips it on demand. Both share _driverGiven, which is
 * cleared when a different car is found.
 */
#include "app/VehicleSession.h"

#include <cmath>

#include "content/Drivers/AutopilotDriver.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Storage/Resources.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"

namespace Korvanta::App {

namespace {

bool PrepareScene(const std::string& name, std::string& error) {
    const auto registry = Engine::SceneManager::SnapshotRegistry();
    auto it = registry.find(name);
    // The start setting takes a build index, so a registered scene with a negative one is refused
    // like an unknown name.
    if (it == registry.end() || it->second.buildIndex < 0) {
        error = "unknown scene '" + name + "' for --start-scene";
        return false;
    }
    auto* settings = Engine::Resources::Load<GeneralProjectSettingsSO>("GeneralProjectSettingsSO");
    if (!settings) {
        error = "no project settings to start in scene '" + name + "'";
        return false;
    }
    settings->SetStartSceneIdForPlayHelper(it->second.buildIndex);
    return true;
}

bool PrepareVehicle(const std::string& id, std::string& error) {
    auto* active = Engine::Resources::Load<ActiveRaceHolderSO>("ActiveRaceHolderSO");
    // The id becomes part of a resource path. Empty ids and ids with slashes, backslashes or dots
    // are refused before any load, so "../x" never reaches the loader.
    const bool plainName = !id.empty() && id.find_first_of("/\\.") == std::string::npos;
    VehicleDatabaseSO* vehicle = nullptr;
    if (plainName) {
        // An unknown id is an answer here, not a content fault: keep the resource error off the log.
        const bool consoleWasOn = Engine::Log::ConsoleEnabled();
        Engine::Log::SetConsoleEnabled(false);
        vehicle = Engine::Resources::Load<VehicleDatabaseSO>("Vehicles/" + id);
        Engine::Log::SetConsoleEnabled(consoleWasOn);
    }
    // The loaded database must carry exactly the requested id; a resource that merely loads under
    // that name is not enough.
    if (active && vehicle && vehicle->ID() == id) {
        // A vehicle whose tuning does not read would spawn nothing: say why before the run.
        if (std::string tuning = Content::VehicleTuningError(id); !tuning.empty()) {
            // Returns before SetVehicle, so the active race keeps the vehicle it had.
            error = tuning;
            return false;
        }
        active->SetVehicle(vehicle);
        return true;
    }
    error = "unknown vehicle '" + id + "' for --vehicle";
    return false;
}

// The car the player drives; else any car, which the status describes but no script drives (the
// main menu's showroom car, say).
Orvik::CarController* FindCar() {
    Orvik::CarController* any = nullptr;
    for (Orvik::CarController* car : Engine::FindObjectsOfType<Orvik::CarController>()) {
        if (car->IsPlayerVehicle) return car;
        // Remembers the first car but keeps looking, since the player's car may come later in the
        // list.
        if (!any) any = car;
    }
    return any;
}

// Widened to double before scaling, because a float has too few digits for the product. The float
// nearest 0.1 comes out as 0.1 instead of 0.10000000149.
nlohmann::ordered_json Rounded(float value) {
    // Six decimals keep the text stable and short; the run itself is deterministic.
    return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

}  // namespace

// Checks run in the order scene, vehicle, script and stop at the first failure. Choices already
// applied stay applied, but RunHeadless then returns before loading the boot scene.
bool VehicleSession::Prepare(const RunOptions& options, std::string& error) {
    if (options.startScene && !PrepareScene(*options.startScene, error)) return false;
    if (options.vehicle) {
        if (!PrepareVehicle(*options.vehicle, error)) return false;
        _vehicleId = *options.vehicle;
    }
    _autopilot = options.autopilot;
    if (options.driveScript) {
        _script = Orvik::DriveScript::Load(*options.driveScript, error);
        if (!_script) return false;
    }
    return true;
}

void VehicleSession::FindPlayersCar() {
    // Once the player's car is held, the search through all cars is skipped.
    if (_car && _car->IsPlayerVehicle) return;
    Orvik::CarController* found = FindCar();
    // The same car keeps its driver flag. A different one, as after the racing scene is loaded
    // again, needs a driver of its own.
    if (found == _car.Get()) return;
    _car = found;
    _driverGiven = false;
}

void VehicleSession::AfterFrame() {
    FindPlayersCar();
    Orvik::CarController* car = _car.Get();
    if (!car || !car->IsPlayerVehicle || _driverGiven) return;
    // Without a script or the autopilot the scene's player drives the car.
    if (_script) {
        auto* driver = car->GetSceneObject()->AddComponent<Orvik::ScriptedDriver>();
        driver->SetScript(*_script);
        car->SetCarControl(driver);
    } else if (_autopilot) {
        car->GetSceneObject()->AddComponent<Content::AutopilotDriver>();  // takes the car when it starts
    }
    // Set even when neither was asked for, so later frames leave this car alone.
    _driverGiven = true;
}

bool VehicleSession::DriveByScript(const Orvik::DriveScript& script) {
    FindPlayersCar();
    Orvik::CarController* car = _car.Get();
    if (!car || !car->IsPlayerVehicle) return false;
    auto* driver = car->GetSceneObject()->AddComponent<Orvik::ScriptedDriver>();
    driver->SetScript(script);
    car->SetCarControl(driver);
    // Keeps AfterFrame from putting the command line's script or the autopilot over this one.
    _driverGiven = true;
    return true;
}

std::optional<nlohmann::ordered_json> VehicleSession::Status() const {
    Orvik::CarController* car = _car.Get();
    if (!car) return std::nullopt;
    nlohmann::ordered_json status;
    status["name"] = car->VehicleName;
    if (!_vehicleId.empty()) status["id"] = _vehicleId;
    const Engine::Vector3 p = car->GetTransform()->Position();
    status["position"] = {Rounded(p.x), Rounded(p.y), Rounded(p.z)};
    // Speed is held in metres per second; 10 m/s is reported as 36 km/h.
    status["speedKmh"] = Rounded(car->CurrentSpeed() * 3.6f);
    status["speedMs"] = Rounded(car->CurrentSpeed());
    status["gear"] = car->CurrentGear();
    status["engineRpm"] = Rounded(car->EngineRPM);
    // Created as an object so that a car without damageable parts reports {} and not null.
    nlohmann::ordered_json parts = nlohmann::ordered_json::object();
    for (Orvik::DamageableObject* part : car->GetComponentsInChildren<Orvik::DamageableObject>(true))
        parts[part->GetSceneObject()->GetName()] = Rounded(part->Health);
    status["parts"] = parts;
    return status;
}

}  // namespace Korvanta::App
