#pragma once

#include <string>
#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Physics/ForceMode.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/InRace/RaceFinishType.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
class Transform;
}

namespace Orvik {
class CarController;
class DamageableObject;
class DetachableObject;
class VehicleDamageController;
class Wheel;
struct DamageData;
}

namespace Korvanta {

class VehicleDatabaseSO;
class VehicleSoundManager;

// The game's own component on every vehicle: it announces the vehicle when it appears, turns the
// vehicle's part damage into the game's repair-needed signal, watches for a vehicle stuck or lying
// upside down, lets a mine blow it up, shows a water splash, and adapts the vehicle to free roam and
// to the race end. Its owner in a race (the base track scene's root) calls Init once the vehicle
// has spawned and UpdateInit every frame.
class VehicleManager : public Engine::Component, public IInit, public IUpdateInit {
public:
    static constexpr float RepairEngineHealthPercent = 0.75f;  // engine share at or below which the vehicle needs repair
    static constexpr float RepairWheelHealthPercent = 0.5f;    // a wheel below this share needs repair
    static constexpr int RepairDetachedParts = 2;              // detached parts that need repair
    static constexpr float StuckSpeed = 5.0f;                  // km/h (or mph): slower counts as standing
    static constexpr float UpsideDownSeconds = 1.0f;           // frame seconds on the roof before the event
    static constexpr float StuckSeconds = 3.0f;                // frame seconds on the throttle without moving
    static constexpr float StuckThrottle = 0.5f;               // throttle share above which a standing car is stuck
    static constexpr float StuckFreeZ = 5.0f;                  // metres: within world z -5..5 a standing car is never stuck
    static constexpr float ExplosionCooldownSeconds = 0.5f;    // scaled seconds before the next mine counts
    static constexpr float ExplosionEffectSeconds = 3.0f;      // scaled seconds the explosion effect lives
    static constexpr float WaterSplashSeconds = 2.0f;          // scaled seconds the splash effect lives
    static constexpr float FreeRoamDamageFactor = 0.8f;
    static constexpr float RaceDamageFactor = 1.0f;

    // Designer-set.
    Engine::Ref<VehicleDatabaseSO> vehicleDatabase;
    Engine::Ref<Orvik::CarController> carController;
    Engine::Ref<Orvik::VehicleDamageController> vehicleDamageController;
    std::vector<Engine::Ref<Orvik::Wheel>> wheels;                // watched for repair
    Engine::Ref<Orvik::DamageableObject> engine;                  // watched for repair
    Engine::Ref<Engine::MeshRenderer> bodyMeshRenderer;
    Engine::Ref<Korvanta::VehicleSoundManager> vehicleSoundManager;
    std::vector<Engine::Ref<Orvik::DetachableObject>> detachableObjects;  // counted for repair
    std::string explosionVFXPrefab;    // template key of the explosion effect
    std::string waterSplashVFXPrefab;  // template key of the water-splash effect
    Engine::Ref<Engine::SceneObject> carVFX;  // the vehicle's effects object (exhaust, smoke)
    Engine::Ref<Engine::Transform> comTransform;
    bool freeRoamCOMOverride = true;
    // Where the centre-of-mass marker goes in free roam: metres in the vehicle's own space (the space
    // the body reads the marker in), so that it does not depend on where the vehicle stands.
    Engine::Vector3 freeRoamCOMPosition;
    float power = 10.0f;             // explosion strength: m/s of velocity change at its centre with the default mode
    float radius = 1.0f;             // metres, explosion radius
    float upwardsModifier = 5.0f;    // metres the explosion centre is lowered, which lifts the push
    Engine::ForceMode mode = Engine::ForceMode::VelocityChange;

    VehicleDatabaseSO* VehicleDatabase() const { return vehicleDatabase.Get(); }
    Orvik::CarController* CarController() const { return carController.Get(); }
    Orvik::VehicleDamageController* VehicleDamageController() const { return vehicleDamageController.Get(); }
    Engine::MeshRenderer* BodyMeshRenderer() const { return bodyMeshRenderer.Get(); }
    Korvanta::VehicleSoundManager* VehicleSoundManager() const { return vehicleSoundManager.Get(); }
    const std::vector<Engine::Ref<Orvik::DetachableObject>>& DetachableObjects() const { return detachableObjects; }

    void OnEnable() override;
    void OnDisable() override;

    // Starts the vehicle's sounds.
    void Init() override;
    // The stuck and upside-down checks; deltaTime: seconds, the frame time its owner passes.
    void UpdateInit(float deltaTime) override;

    void Explode(const Orvik::DamageData& damageData);
    void ShowWaterSplash();

    // An extra chance continues the race: the stuck and upside-down checks run again, and the
    // damage the race end switched off counts again (RaceDamageFactor, or FreeRoamDamageFactor in
    // free roam).
    void ClearRaceFinished() { _isRaceFinished = false; }
    void RestoreRaceDamageFactor();

    // Run-time state.
    bool IsRaceFinished() const { return _isRaceFinished; }
    bool IsRequireRepair() const { return _isRequireRepair; }
    bool IsOutOfBounds() const { return _isOutOfBounds; }
    float TimerForUpsideDown() const { return _timerForUpsideDown; }  // seconds
    float TimerForStuck() const { return _timerForStuck; }            // seconds

private:
    static bool InRace();
    static bool InFreeRoam();
    void Subscribe();
    void Unsubscribe();
    void ApplyFreeRoamOverrides();
    void RequireRepair();
    void CheckUpsideDown(float deltaTime);
    void CheckStuck(float deltaTime);
    Engine::Routine EndExplosionCooldown();

    void OnEngineHealthChanged(float change);
    void OnDamage(const Orvik::DamageData& damageData);
    void OnWheelDeath();
    void OnVehicleRepaired();
    void OnRaceFinish(bool isCompleted, RaceFinishType raceFinishType);
    void OnOutOfBoundariesIsActive(bool isActive);
    void OnSlowTime(bool isActive);

    bool _isRaceFinished = false;
    bool _isRequireRepair = false;
    bool _isExploded = false;     // an explosion less than ExplosionCooldownSeconds ago
    bool _isOutOfBounds = false;
    float _timerForUpsideDown = 0.0f;  // seconds
    float _timerForStuck = 0.0f;       // seconds
    bool _subscribed = false;          // what OnEnable subscribed, OnDisable removes, whatever the scene then
    // The exact lists subscribed to, so each handler leaves the list it joined.
    Engine::Ref<Orvik::DamageableObject> _subscribedEngine;
    Engine::Ref<Orvik::VehicleDamageController> _subscribedDamage;
    std::vector<Engine::Ref<Orvik::Wheel>> _subscribedWheels;
};

}  // namespace Korvanta
