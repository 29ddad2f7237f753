#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

class RacingUIController;
class TrackLoadSceneManager;
class VehicleManager;
namespace Camera {
class RacingCameraManager;
}

// The racing scene's holder of references for the track scenes, which cannot link into it: its
// track loader, its view router, its cameras and, above all, the vehicle of the race, taken when
// it announces itself. The first live instance to Init is the one others find.
class RacingReferenceManager : public Engine::Component, public IInit {
public:
    // The registered instance, or null when none is registered or it has been destroyed.
    static RacingReferenceManager* Instance();

    // Registers this instance unless a live one is registered already.
    void Init() override;

    Korvanta::TrackLoadSceneManager* TrackLoadSceneManager() const { return trackLoadSceneManager.Get(); }
    // The race's vehicle: the last one that announced itself, null until one has (or once destroyed).
    Korvanta::VehicleManager* VehicleManager() const { return _vehicleManager.Get(); }
    Korvanta::RacingUIController* RacingUIController() const { return racingUIController.Get(); }
    Camera::RacingCameraManager* RacingCameraManager() const { return racingCameraManager.Get(); }

    // Linking, for the content that builds the racing scene.
    void SetTrackLoadSceneManager(Engine::Ref<Korvanta::TrackLoadSceneManager> value) { trackLoadSceneManager = value; }
    void SetRacingUIController(Engine::Ref<Korvanta::RacingUIController> value) { racingUIController = value; }
    void SetRacingCameraManager(Engine::Ref<Camera::RacingCameraManager> value) { racingCameraManager = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager);

    // Editor-set links.
    Engine::Ref<Korvanta::TrackLoadSceneManager> trackLoadSceneManager;
    Engine::Ref<Korvanta::RacingUIController> racingUIController;
    Engine::Ref<Camera::RacingCameraManager> racingCameraManager;
    // Run-time state.
    Engine::Ref<Korvanta::VehicleManager> _vehicleManager;
};

}  // namespace Korvanta
