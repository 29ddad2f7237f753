#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IEnableInit.h"
#include "korvanta/Interface/IInit.h"

namespace Engine {
class Animator;
class Camera;
class StateDrivenCamera;
}

namespace Korvanta {
class VehicleManager;
}

namespace Korvanta::Camera {

// The race's chase camera: a state-driven camera whose animator state picks one child camera per
// camera distance of the vehicles (Close, Mid, Far). The spawned vehicle's distance chooses the
// state, the change-camera button cycles through them, and the camera lets go of the vehicle at the
// camera-unfollow points (it stays where it is) until the vehicle is put back.
class VehicleCameraController : public Engine::Component, public IInit, public Interface::IEnableInit {
public:
    // Editor-set.
    Engine::Ref<Engine::Camera> mainCamera;  // not read by the code
    Engine::Ref<Engine::StateDrivenCamera> stateDrivenCamera;
    Engine::Ref<Engine::Animator> animator;  // whose state the state-driven camera follows
    std::vector<std::string> inRaceCameraAnimationNames;  // animator states, index = CameraDistanceType

    // Run time.
    int StateIndex() const { return _stateIndex; }
    Korvanta::VehicleManager* VehicleManager() const { return _vehicleManager.Get(); }

    void Init() override;
    // Subscribes OnVehicleSpawned, OnChangeCamera and OnCameraUnfollow to the hub; DisableInit
    // removes them (so does the component's end).
    void EnableInit() override;
    void DisableInit() override;

    // The state of the active race's vehicle's camera distance. A distance with no state name (the
    // content check reports too few) changes nothing.
    void ChangeCameraByVehicle();

    // Hub handlers.
    void OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager);
    // The next state, round to the first after the last.
    void OnChangeCamera();
    // true: the camera lets go of the vehicle; false: it follows the stored vehicle again.
    void OnCameraUnfollow(bool isUnfollow);

    void OnDestroy() override;

private:
    void PlayState();
    void SetTargets(Engine::Transform* target);

    // Run time.
    int _stateIndex = 0;
    Engine::Ref<Korvanta::VehicleManager> _vehicleManager;
};

}  // namespace Korvanta::Camera
