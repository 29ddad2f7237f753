/*
 * Keeps at most one vehicle on the garage stand and passes hub requests on to the crash
 * demonstration and the camera. A spawn creates a helper whose callback later hands over the
 * instance; the helper's presence together with the arrival flag tells an empty stand, a load in
 * flight and a delivered vehicle apart. Releasing clears all of that state, so it has to come
 * before a replacement is spawned. The crash manager calls back into this class, to spawn from its
 * Init and to release when it is disabled.
 */
#include "korvanta/Core/GarageManager.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Camera/GarageCameraController.h"
#include "korvanta/Core/BaseSceneController.h"
#include "korvanta/Core/CarInstantiateHelper.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "orvik/GamePlay/VehicleComponents/VehicleVFX.h"

namespace Korvanta {

GarageManager::GarageManager() = default;
GarageManager::~GarageManager() = default;

void GarageManager::OnEnable() {
    if (!_subscribed) {
        _subscribed = true;
        EventManager::OnVehicleSpawnRequest.Add({this, &GarageManager::OnVehicleSpawnRequest});
        EventManager::OnVehicleReleaseRequest.Add({this, &GarageManager::OnVehicleReleaseRequest});
        EventManager::OnPauseGarageCrashSimulation.Add({this, &GarageManager::OnPauseGarageCrashSimulation});
        EventManager::OnPlayGarageCrashSimulation.Add({this, &GarageManager::OnPlayGarageCrashSimulation});
    }
    // Announced last, so the handlers above are in place if a listener calls Init from inside the
    // raise.
    EventManager::GarageManagerEnabled(this);
}

void GarageManager::OnDisable() {
    if (_subscribed) {
        _subscribed = false;
        EventManager::OnVehicleSpawnRequest.Remove({this, &GarageManager::OnVehicleSpawnRequest});
        EventManager::OnVehicleReleaseRequest.Remove({this, &GarageManager::OnVehicleReleaseRequest});
        EventManager::OnPauseGarageCrashSimulation.Remove({this, &GarageManager::OnPauseGarageCrashSimulation});
        EventManager::OnPlayGarageCrashSimulation.Remove({this, &GarageManager::OnPlayGarageCrashSimulation});
    }
    ReleaseVehicle();
}

void GarageManager::Init() {
    if (!spawnPoint) Engine::Log::Error(GetSceneObject()->GetName() + ": GarageManager has no spawn point; the vehicle stands at the manager");
    if (GarageCrashManager* crash = garageCrashManager.Get()) {
        crash->Init(this);
    } else {
        Engine::Log::Error(GetSceneObject()->GetName() + ": GarageManager has no crash manager; no vehicle is shown");
    }
    if (Camera::GarageCameraController* camera = garageCameraController.Get()) camera->Init();
    if (BaseSceneController* scene = baseSceneController.Get()) scene->Init();
}

Engine::Transform* GarageManager::SpawnTransform() const { return spawnPoint ? spawnPoint.Get() : GetTransform(); }

Engine::Vector3 GarageManager::SpawnPosition() const { return SpawnTransform()->Position(); }

void GarageManager::SpawnVehicle(VehicleDatabaseSO* vehicle) {
    if (_instantiatedVehicle || IsVehicleInFlight()) return;
    if (!vehicle) {
        Engine::Log::Error("GarageManager: no vehicle to show");
        return;
    }
    // A shown vehicle destroyed by something else still holds its load.
    if (_carInstantiateHelper) _carInstantiateHelper->ReleaseInstance();
    // The callback holds the manager weakly, so a load that finishes after the manager is
    // destroyed does nothing here.
    Engine::Ref<GarageManager> self(this);
    // Cleared before the helper is built, so that even an arrival reported from inside the
    // constructor would not be wiped.
    _vehicleArrived = false;
    _carInstantiateHelper = std::make_unique<CarInstantiateHelper>(*vehicle, SpawnTransform(), nullptr, [self](Engine::SceneObject* instance) {
        if (GarageManager* manager = self.Get()) manager->OnVehicleInstantiated(instance);
    });
}

void GarageManager::OnVehicleInstantiated(Engine::SceneObject* instance) {
    _instantiatedVehicle = instance;
    // Kept apart from the reference, which goes empty if something else destroys the vehicle. The
    // flag then still says the load is over, so IsVehicleInFlight stays false and SpawnVehicle can
    // run again.
    _vehicleArrived = true;
}

void GarageManager::ReleaseVehicle() {
    if (!_carInstantiateHelper) return;
    if (Engine::SceneObject* vehicle = _instantiatedVehicle.Get()) {
        // A vehicle's effects (skid marks still fading) hang apart from it; the showroom never
        // reloads, so they go with it rather than pile up with every vehicle shown.
        for (Orvik::VehicleVFX* effects : vehicle->GetComponentsInChildren<Orvik::VehicleVFX>(true))
            if (Engine::Transform* parent = effects->ParentForEffects.Get()) Engine::Destroy(parent->GetSceneObject());
        // Reached only for a delivered vehicle; a load in flight has no instance and goes straight
        // to the helper's release.
        vehicle->SetActive(false);
    }
    _instantiatedVehicle = nullptr;
    _carInstantiateHelper->ReleaseInstance();
    _carInstantiateHelper.reset();
    _vehicleArrived = false;
}

void GarageManager::OnVehicleSpawnRequest(VehicleDatabaseSO* vehicle) {
    // Without this release SpawnVehicle would ignore the request while a vehicle is shown or
    // loading. A null request therefore leaves the stand empty and logs an error.
    ReleaseVehicle();
    SpawnVehicle(vehicle);
    if (Camera::GarageCameraController* camera = garageCameraController.Get()) camera->ResetCameraAngle();
}

void GarageManager::OnVehicleReleaseRequest() { ReleaseVehicle(); }

void GarageManager::OnPauseGarageCrashSimulation() {
    // Disabling runs the crash manager's OnDisable, which also releases the shown vehicle through
    // this class.
    if (GarageCrashManager* crash = garageCrashManager.Get()) crash->SetEnabled(false);
    if (Camera::GarageCameraController* camera = garageCameraController.Get()) camera->SetDefaultSettings();
}

void GarageManager::OnPlayGarageCrashSimulation() {
    if (GarageCrashManager* crash = garageCrashManager.Get()) {
        // Enabled before Init, because a disabled crash manager starts no step for a vehicle
        // already shown. Init also restores the subscriptions dropped by OnDisable.
        crash->SetEnabled(true);
        crash->Init(this);
    }
    if (Camera::GarageCameraController* camera = garageCameraController.Get()) camera->SetMainMenuSettings();
}

}  // namespace Korvanta
