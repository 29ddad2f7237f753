/*
 * Adds the sound manager and the vehicle manager to a vehicle's root and fills the vehicle
 * manager's links. The car, the damage controller, "Body", "COM" and the detachable parts are
 * looked up, not created, so they must already be there. AddSoundParts later looks for this sound
 * manager on the same root and registers its sources with it.
 */
#include "content/Vehicles/VehicleRaceParts.h"

#include "content/Templates/EffectTemplates.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Storage/Resources.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace Content {

namespace {

// Free roam's jumps and drops are steadier with the mass a little lower.
constexpr float kFreeRoamCOMDrop = 0.15f;  // metres

}  // namespace

void AddRaceParts(Engine::SceneObject& root, const VehicleDescription& d) {
    auto* car = root.GetComponent<Orvik::CarController>();
    auto* sound = root.AddComponent<Korvanta::VehicleSoundManager>();
    auto* manager = root.AddComponent<Korvanta::VehicleManager>();
    manager->vehicleDatabase = Engine::Resources::Load<Korvanta::VehicleDatabaseSO>("Vehicles/" + d.id);
    manager->carController = car;
    manager->vehicleDamageController = root.GetComponent<Orvik::VehicleDamageController>();
    if (car) {
        manager->wheels = car->Wheels;
        manager->engine = car->EngineDamageableObject;
    }
    if (Engine::Transform* body = root.GetTransform()->Find("Body")) manager->bodyMeshRenderer = body->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
    manager->vehicleSoundManager = sound;
    // The list is gathered once, at this moment; a detachable part added under the root afterwards
    // is not in it.
    for (Orvik::DetachableObject* part : root.GetComponentsInChildren<Orvik::DetachableObject>(true)) manager->detachableObjects.emplace_back(part);
    manager->explosionVFXPrefab = ExplosionEffectKey;
    manager->waterSplashVFXPrefab = WaterSplashEffectKey;
    manager->comTransform = root.GetTransform()->Find("COM");
    // Only the height changes: a centre of mass at y = 0.50 gives a free roam position at y =
    // 0.35.
    manager->freeRoamCOMPosition = d.centerOfMass - Engine::Vector3{0, kFreeRoamCOMDrop, 0};
}

}  // namespace Content
