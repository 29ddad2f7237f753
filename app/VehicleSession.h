#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/Controls/DriveScript.h"

namespace Orvik {
class CarController;
}

namespace Korvanta::App {

// What the runner does for --start-scene, --vehicle and --drive: checks them before the run,
// points the start-up at the scene and the vehicle, hands the script to the car once it exists,
// and describes the car for --status.
class VehicleSession {
public:
    // Checks the options against the registered content (after Content::RegisterAll) and applies
    // them; false with one line in `error` when a scene, a vehicle or the script is unusable.
    bool Prepare(const RunOptions& options, std::string& error);

    // Once per frame: gives the player's car, once it appears, the script's driver or the
    // autopilot; with neither the scene's player drives it.
    void AfterFrame();
    // Hands the player's car a drive script from now on (a play file's drive step); false while
    // there is no player's car yet.
    bool DriveByScript(const Orvik::DriveScript& script);

    // The "vehicle" member of the status, or nothing when no car is in the scene.
    std::optional<nlohmann::ordered_json> Status() const;

private:
    // Keeps to the player's car once there is one; until then any car, for the status.
    void FindPlayersCar();

    std::optional<Orvik::DriveScript> _script;
    bool _autopilot = false;
    std::string _vehicleId;
    Engine::Ref<Orvik::CarController> _car;
    bool _driverGiven = false;
};

}  // namespace Korvanta::App
