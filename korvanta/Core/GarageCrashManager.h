#pragma once

#include <string>
#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

class GarageManager;
class VehicleManager;

// The showroom's crash demonstration: a crasher picked at random comes at the shown vehicle,
// ten seconds later it is gone and the vehicle is repaired at once and put back on its stand,
// and three seconds after that the next crasher comes. Disabling the component stops it and
// takes the vehicle, the crasher and the parts that came loose away.
//
// The loop is one routine at a time (crash, repair, reset, each starting the next); a loop
// started again replaces the one running, so the stand never sees two.
class GarageCrashManager : public Engine::Component {
public:
    static constexpr float CrashSeconds = 10.0f;    // scaled seconds a crasher has before the repair
    static constexpr float OnStandSeconds = 3.0f;   // scaled seconds on the stand before the next crasher

    // Designer-set: template keys of the crashers. Each is made at the vehicle's spot, facing the
    // world's way, and carries its crashing body at an offset with a drop or a push of its own.
    std::vector<std::string> crashers;

    // Takes the stand's place from the garage and starts the loop on the shown vehicle, or on the
    // selected one once it has been spawned.
    void Init(GarageManager* garageManager);
    void OnDisable() override;

    // Hub handlers.
    void OnVehicleSpawned(VehicleManager* vehicleManager);
    void OnVehicleRepaired();

    // Run-time state.
    int Index() const { return _index; }  // of the crasher chosen last
    Engine::SceneObject* InstantiatedCrasher() const { return _instantiatedCrasher.Get(); }
    VehicleManager* ShownVehicleManager() const { return _vehicleManager.Get(); }
    Engine::Vector3 SpawnPosition() const { return _spawnPosition; }  // metres, world
    bool IsCrashLoopRunning() const { return _loopStep.IsRunning(); }

private:
    // The loop's steps, in this order; all waits in scaled time except the end-of-frame one.
    Engine::Routine CrashStep(float delaySeconds);
    Engine::Routine RepairStep();
    Engine::Routine ResetStep();
    void StartLoopStep(Engine::Routine step);
    void DestroyCrasher();
    void Subscribe();
    void Unsubscribe();

    // Run-time state.
    Engine::Ref<GarageManager> _garageManager;
    Engine::Ref<VehicleManager> _vehicleManager;
    int _index = 0;
    Engine::Ref<Engine::SceneObject> _instantiatedCrasher;
    Engine::Vector3 _spawnPosition;  // metres, world
    Engine::RoutineHandle _loopStep;
    bool _subscribed = false;
};

}  // namespace Korvanta
