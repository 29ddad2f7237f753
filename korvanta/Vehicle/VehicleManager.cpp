/*
 * Turns what happens to one vehicle into game events and applies the game's rules back to it.
 * Enabling it in a race hooks handlers to the engine part, the damage controller, the wheels and
 * the global events. Those handlers keep three flags (race finished, repair required, out of
 * bounds), and any one of them holds back the per-frame stuck and upside-down checks. Free roam,
 * slow motion and the restore call all write the same damage factor, so the last one to run
 * decides it.
 */
#include "korvanta/Vehicle/VehicleManager.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "orvik/GamePlay/Wheel.h"

namespace Korvanta {

namespace {

// An effect template at `at`'s pose, gone again after `seconds`.
void ShowEffect(const std::string& key, const Engine::Transform& at, float seconds) {
    if (key.empty()) return;
    if (Engine::SceneObject* effect = Engine::Instantiate(key, at.Position(), at.Rotation())) Engine::Destroy(effect, seconds);
}

}  // namespace

bool VehicleManager::InRace() {
    ReferenceManager* refs = ReferenceManager::Instance();
    GlobalSceneManager* scenes = refs ? refs->GlobalSceneManager() : nullptr;
    return scenes && scenes->GetActiveScene() == GlobalSceneManager::ActiveScene::Racing;
}

// Free roam is a category within the racing scene, so such a vehicle passes InRace as well, and
// OnEnable gives it both the subscriptions and the overrides.
bool VehicleManager::InFreeRoam() {
    GlobalVariablesHolderSO* globals = GlobalVariablesHolderSO::Instance();
    return InRace() && globals && globals->SelectedRaceCategory() == RaceCategory::FreeRoam;
}

void VehicleManager::OnEnable() {
    EventManager::VehicleSpawned(this);
    if (InRace()) {
        Subscribe();
    } else if (Engine::SceneObject* vfx = carVFX.Get()) {
        vfx->SetActive(false);
    }
    if (InFreeRoam()) ApplyFreeRoamOverrides();
}

// The flag also gates the sound manager's clean-up, so a vehicle enabled outside a race skips
// both.
void VehicleManager::OnDisable() {
    if (!_subscribed) return;
    if (Korvanta::VehicleSoundManager* sound = vehicleSoundManager.Get()) sound->OnDisableInit();
    Unsubscribe();
}

void VehicleManager::Subscribe() {
    // Keeps a repeated call from overwriting the copies that Unsubscribe needs to find the lists
    // joined earlier.
    if (_subscribed) return;
    _subscribed = true;
    _subscribedEngine = engine;
    if (Orvik::DamageableObject* part = _subscribedEngine.Get())
        part->OnChangeHealthAction.Add({this, &VehicleManager::OnEngineHealthChanged});
    _subscribedDamage = vehicleDamageController;
    if (Orvik::VehicleDamageController* damage = _subscribedDamage.Get())
        damage->OnDamageAction.Add({this, &VehicleManager::OnDamage});
    EventManager::OnVehicleRepaired.Add({this, &VehicleManager::OnVehicleRepaired});
    EventManager::OnRaceFinish.Add({this, &VehicleManager::OnRaceFinish});
    EventManager::OnOutOfBoundariesIsActive.Add({this, &VehicleManager::OnOutOfBoundariesIsActive});
    EventManager::OnSlowTime.Add({this, &VehicleManager::OnSlowTime});
    _subscribedWheels = wheels;
    for (const auto& wheel : _subscribedWheels)
        if (wheel) wheel->OnDeathAction.Add({this, &VehicleManager::OnWheelDeath});
}

void VehicleManager::Unsubscribe() {
    _subscribed = false;
    if (Orvik::DamageableObject* part = _subscribedEngine.Get())
        part->OnChangeHealthAction.Remove({this, &VehicleManager::OnEngineHealthChanged});
    if (Orvik::VehicleDamageController* damage = _subscribedDamage.Get())
        damage->OnDamageAction.Remove({this, &VehicleManager::OnDamage});
    EventManager::OnVehicleRepaired.Remove({this, &VehicleManager::OnVehicleRepaired});
    EventManager::OnRaceFinish.Remove({this, &VehicleManager::OnRaceFinish});
    EventManager::OnOutOfBoundariesIsActive.Remove({this, &VehicleManager::OnOutOfBoundariesIsActive});
    EventManager::OnSlowTime.Remove({this, &VehicleManager::OnSlowTime});
    for (const auto& wheel : _subscribedWheels)
        if (wheel) wheel->OnDeathAction.Remove({this, &VehicleManager::OnWheelDeath});
    // Cleared only now, because the removals above go through these copies.
    _subscribedEngine = nullptr;
    _subscribedDamage = nullptr;
    _subscribedWheels.clear();
}

// The body reads its centre-of-mass marker when it is created, before this runs; the marker moved
// here is handed to the body at once.
void VehicleManager::ApplyFreeRoamOverrides() {
    Orvik::CarController* car = carController.Get();
    if (Engine::Transform* com = comTransform.Get(); freeRoamCOMOverride && com) {
        Engine::Transform* vehicle = car ? car->GetTransform() : GetTransform();
        com->SetPosition(vehicle->TransformPoint(freeRoamCOMPosition));
        // The marker's world position is converted back, since the body takes its centre of mass
        // in the vehicle's own space.
        if (Engine::Rigidbody* rb = car ? car->RB() : nullptr) rb->SetCenterOfMass(vehicle->InverseTransformPoint(com->Position()));
    }
    // Stands outside the marker test, so the free-roam factor applies even with
    // freeRoamCOMOverride off.
    if (Orvik::VehicleDamageController* damage = vehicleDamageController.Get()) damage->DamageFactor = FreeRoamDamageFactor;
}

void VehicleManager::RestoreRaceDamageFactor() {
    if (Orvik::VehicleDamageController* damage = vehicleDamageController.Get())
        damage->DamageFactor = InFreeRoam() ? FreeRoamDamageFactor : RaceDamageFactor;
}

void VehicleManager::Init() {
    if (Korvanta::VehicleSoundManager* sound = vehicleSoundManager.Get()) sound->Init();
}

// --- repair-needed rules: none tests the flag first, so damage that goes on raises the event again.

void VehicleManager::RequireRepair() {
    _isRequireRepair = true;
    EventManager::VehicleDamaged();
}

void VehicleManager::OnEngineHealthChanged(float) {
    // The limit itself counts: an engine at exactly 0.75 needs repair, while a wheel at exactly
    // 0.5 in OnDamage does not.
    if (Orvik::DamageableObject* part = engine.Get(); part && part->HealthPercent <= RepairEngineHealthPercent) RequireRepair();
}

void VehicleManager::OnDamage(const Orvik::DamageData&) {
    int detached = 0;
    for (const auto& part : detachableObjects) {
        // Counts up to the second detached part and stops there, so one report raises the event at
        // most once for parts. The wheel loop below runs regardless: two lost parts plus a wheel
        // at 0.4 raise it twice.
        if (part && part->IsDetached() && ++detached == RepairDetachedParts) {
            RequireRepair();
            break;
        }
    }
    for (const auto& wheel : wheels) {
        if (wheel && wheel->HealthPercent < RepairWheelHealthPercent) {
            RequireRepair();
            break;
        }
    }
}

void VehicleManager::OnWheelDeath() { RequireRepair(); }
void VehicleManager::OnVehicleRepaired() { _isRequireRepair = false; }
void VehicleManager::OnRaceFinish(bool, RaceFinishType) { _isRaceFinished = true; }
void VehicleManager::OnOutOfBoundariesIsActive(bool isActive) { _isOutOfBounds = isActive; }

// The race end's slow motion: the crash at the finish leaves no further damage.
void VehicleManager::OnSlowTime(bool isActive) {
    // The end of slow motion changes nothing here; the factor stays 0 until
    // RestoreRaceDamageFactor or a new OnEnable in free roam sets it.
    if (!isActive) return;
    if (Orvik::VehicleDamageController* damage = vehicleDamageController.Get()) damage->DamageFactor = 0.0f;
}

// --- stuck and upside down: neither timer is reset when its condition lapses, only when it fires.

void VehicleManager::UpdateInit(float deltaTime) {
    // While a flag is set both timers freeze at their value and go on from there afterwards.
    if (_isRaceFinished || _isRequireRepair || _isOutOfBounds || !carController) return;
    CheckUpsideDown(deltaTime);
    CheckStuck(deltaTime);
}

void VehicleManager::CheckUpsideDown(float deltaTime) {
    const float roll = GetTransform()->EulerAngles().z;  // degrees, 0..360
    // Angles wrap at 360, so a lean of 30 degrees to either side reads as 30 or 330 and passes as
    // upright, while 90 (on its side) or 180 (on the roof) counts.
    if (carController->SpeedInHour() < StuckSpeed && roll > 60.0f && roll < 300.0f) {
        _timerForUpsideDown += deltaTime;
        if (_timerForUpsideDown >= UpsideDownSeconds) {
            _timerForUpsideDown = 0.0f;
            EventManager::VehicleIsStuck();
        }
    }
}

void VehicleManager::CheckStuck(float deltaTime) {
    // Dereferenced without a test because UpdateInit has already returned if there is no
    // controller.
    const Orvik::CarController& car = *carController;
    const float z = car.GetTransform()->Position().z;
    if (car.CurrentAcceleration > StuckThrottle && car.SpeedInHour() < StuckSpeed && (z < -StuckFreeZ || z > StuckFreeZ)) {
        // Separate episodes add up: 2 s stuck, a stretch of driving, then 1 s stuck again reach
        // the 3 s limit. Firing restarts the count, so a vehicle that stays stuck raises the event
        // again after another 3 s.
        _timerForStuck += deltaTime;
        if (_timerForStuck >= StuckSeconds) {
            _timerForStuck = 0.0f;
            EventManager::VehicleIsStuck();
        }
    }
}

// --- effects

void VehicleManager::Explode(const Orvik::DamageData& damageData) {
    // Several mines going off within the cool-down act as one: the later calls add no effect,
    // force or damage.
    if (_isExploded) return;
    _isExploded = true;
    const Engine::Transform& at = *GetTransform();
    ShowEffect(explosionVFXPrefab, at, ExplosionEffectSeconds);
    if (Orvik::CarController* car = carController.Get())
        if (Engine::Rigidbody* rb = car->RB()) rb->AddExplosionForce(power, at.Position(), radius, upwardsModifier, mode);
    // The controller finalises an event applied outside its queue at its next physics step.
    if (Orvik::VehicleDamageController* damage = vehicleDamageController.Get()) damage->DoSetDamage(damageData);
    // Reopens Explode after 0.5 s; without it the flag would stay set and the vehicle could
    // explode only once.
    StartRoutine(EndExplosionCooldown());
}

Engine::Routine VehicleManager::EndExplosionCooldown() {
    co_await Engine::WaitForSeconds{ExplosionCooldownSeconds};
    _isExploded = false;
}

void VehicleManager::ShowWaterSplash() { ShowEffect(waterSplashVFXPrefab, *GetTransform(), WaterSplashSeconds); }

}  // namespace Korvanta
