#pragma once

#include <memory>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class SceneObject;
class Transform;
}

namespace Korvanta::Camera {
class GarageCameraController;
}

namespace Korvanta {

class BaseSceneController;
class CarInstantiateHelper;
class GarageCrashManager;
class VehicleDatabaseSO;

// Root of the garage scene, the showroom. It announces itself when enabled (the main-menu root
// then calls Init), owns the shown vehicle's spawn and release, switches the crash demonstration
// off while the garage view is open and on again when it closes, and moves the garage camera
// between the view's framing and the main menu's.
//
// A spawn still in flight counts as a shown vehicle: a second spawn waits for nothing and does
// nothing, and a release cancels the load in flight, so the stand never holds two vehicles.
class GarageManager : public Engine::Component, public IInit {
public:
    // Designer-set.
    Engine::Ref<Engine::Transform> spawnPoint;  // the vehicle's place on the stand
    Engine::Ref<Camera::GarageCameraController> garageCameraController;
    Engine::Ref<GarageCrashManager> garageCrashManager;
    Engine::Ref<BaseSceneController> baseSceneController;

    GarageManager();
    ~GarageManager() override;

    // The shown vehicle's root object, once its instance exists.
    Engine::SceneObject* InstantiatedVehicle() const { return _instantiatedVehicle.Get(); }
    // Metres, world: where the vehicle stands.
    Engine::Vector3 SpawnPosition() const;
    // A vehicle has been asked for and its instance has not arrived yet.
    bool IsVehicleInFlight() const { return _carInstantiateHelper && !_vehicleArrived; }

    void OnEnable() override;
    void OnDisable() override;

    void Init() override;
    // Nothing while a vehicle is shown or on its way.
    void SpawnVehicle(VehicleDatabaseSO* vehicle);
    // Takes the shown vehicle away, or cancels the one on its way.
    void ReleaseVehicle();

    // Hub handlers.
    void OnVehicleSpawnRequest(VehicleDatabaseSO* vehicle);
    void OnVehicleReleaseRequest();
    void OnPauseGarageCrashSimulation();
    void OnPlayGarageCrashSimulation();

private:
    void OnVehicleInstantiated(Engine::SceneObject* instance);
    Engine::Transform* SpawnTransform() const;

    // Run-time state.
    std::unique_ptr<CarInstantiateHelper> _carInstantiateHelper;
    Engine::Ref<Engine::SceneObject> _instantiatedVehicle;
    bool _vehicleArrived = false;  // the helper's instance has been handed over
    bool _subscribed = false;
};

}  // namespace Korvanta
