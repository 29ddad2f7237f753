#pragma once

#include <string>

#include "content/Vehicles/VehicleDescription.h"

namespace Engine {
class SceneObject;
class WheelCollider;
}

namespace Content {

// Template key of a vehicle id: "Vehicle_hatch" for "hatch" (the vehicle list's asset reference).
std::string VehicleTemplateKey(const std::string& id);

// Height (m) above flat ground at which a template's root is placed so that its wheels hang just
// clear of the ground; 1 m for a key that is not a vehicle of the catalogue.
float VehicleSpawnHeight(const std::string& templateKey);

// Fills `root` with a complete car: rigid body and colliders, centre-of-mass marker, the car
// controller with its engine, gearbox and steering, four wheels with their colliders and views (and
// a beam across a solid axle), the downforce, an engine part, a "CarTrigger" trigger, and the
// visible parts (body, cabin, glass, hood, trunk, doors, bumpers, lights), each a child named for
// what it is. Hood, doors, bumpers and trunk are direct children of the root, unrotated and unscaled.
// The damage model, and the game's vehicle and sound managers, sit on the root; the lamps, the
// dashboard, the sound and the effects come last.
void BuildVehicle(Engine::SceneObject& root, const VehicleDescription& description);

// Radius, mass, suspension and tyres of one wheel of an axle, as every car of the description has.
void ConfigureWheelCollider(Engine::WheelCollider& collider, const AxleDescription& axle, const VehicleDescription& description);

// Registers one template per vehicle of the list. Building a vehicle whose tuning does not read logs
// that reason (one line naming the vehicle and the member) and spawns nothing.
void RegisterVehicleTemplates();

}  // namespace Content
