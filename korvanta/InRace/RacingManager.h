#pragma once

#include <string>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/InRace/RaceFinishType.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/Interface/ILateInit.h"
#include "korvanta/Interface/IUpdateInit.h"

namespace Korvanta {

class ActiveRaceHolderSO;
class AdditiveTrackManager;
class BaseTrackManager;
class InRaceViewController;
class RacingReferenceManager;
class VehicleManager;
namespace Camera {
class RacingCameraManager;
}

// Root of the "Racing" scene: the race flow. It announces itself when enabled; the scene flow then
// calls Init and, every frame, UpdateInit and LateInit. It loads the race's two track scenes,
// decides the race at its first finish (won only with the objective passed before the finish),
// runs the win and loss sequences, the respawns and the extra chance, and picks the race that the
// next load of the scene plays (next, skip, start over).
class RacingManager : public Engine::Component, public IInit, public IUpdateInit, public ILateInit {
public:
    static constexpr float WinViewDelaySeconds = 3.0f;  // real seconds from a win to its view (time runs at 0.01)
    static constexpr float ResetDelaySeconds = 0.25f;   // scaled seconds before the vehicle is put back

    // Designer-set.
    Engine::Ref<RacingReferenceManager> racingReferenceManager;

    void OnEnable() override;
    void OnDisable() override;

    // Runs once: the racing references, then the track scenes' load (one frame later), analytics of
    // the race's start and the race's hub handlers.
    void Init() override;
    // The track's vehicle checks; deltaTime: seconds, scaled frame time.
    void UpdateInit(float deltaTime) override;
    void LateInit() override;

    // Run-time state.
    bool IsInited() const { return _isInited; }
    bool IsObjectiveCompleted() const { return _isObjectiveCompleted; }
    bool IsRaceFinished() const { return _isRaceFinished; }
    bool IsFreeRoam() const { return _isFreeRoam; }
    int RaceIndex() const { return _raceIndex; }  // among all races, -1 without a race
    Korvanta::BaseTrackManager* BaseTrackManager() const { return _baseTrackManager.Get(); }
    Korvanta::AdditiveTrackManager* AdditiveTrackManager() const { return _additiveTrackManager.Get(); }
    Korvanta::VehicleManager* VehicleManager() const { return _vehicleManager.Get(); }

private:
    // Init's steps.
    void LogRaceStart();
    void SubscribeTrackAnnouncements();
    void SubscribeRaceEvents();
    void UnsubscribeAll();

    // Hub handlers.
    void OnVehicleSpawned(Korvanta::VehicleManager* vehicleManager);
    void OnBaseTrackSceneLoaded(Korvanta::BaseTrackManager* baseTrackManager);
    void OnAdditiveTrackSceneLoaded(Korvanta::AdditiveTrackManager* additiveTrackManager);
    void OnRaceObjectiveCompleted();
    void OnRaceFinish(bool isCompleted, RaceFinishType raceFinishType);
    void OnNextRace();
    void OnStartOver();
    void OnSkipRace();
    void OnVehicleRepaired();
    void OnResetVehiclePositionToCheckpoint();
    void OnRespawn(bool isExtraChance);

    // The finish sequence's two ends.
    void Win();
    void Lose(RaceFinishType raceFinishType);
    Engine::Routine ShowWinViewAfterDelay();
    void MuteRace();
    void ExtraChance();

    // Progression: which race the next load of the scene plays.
    void SetNextRace();
    void SetNextRaceToActive();
    void SetFirstRaceToActive();
    void LoadRacingScene();

    Engine::Routine ResetVehicleToCheckpoint();
    void StartReset();
    void SetHUDVisibility(bool isVisible);
    Camera::RacingCameraManager* CameraManager() const;
    std::string VehicleId() const;

    // Run-time state.
    Engine::Ref<Korvanta::BaseTrackManager> _baseTrackManager;
    Engine::Ref<Korvanta::AdditiveTrackManager> _additiveTrackManager;
    Engine::Ref<ActiveRaceHolderSO> _activeRaceHolder;
    bool _isInited = false;
    bool _isObjectiveCompleted = false;
    bool _isRaceFinished = false;
    Engine::Ref<Korvanta::VehicleManager> _vehicleManager;
    Engine::Ref<InRaceViewController> _inRaceViewController;
    int _raceIndex = -1;
    bool _isFreeRoam = false;
    bool _subscribedTrack = false;  // what OnDisable has to remove
    bool _subscribedRace = false;
};

}  // namespace Korvanta
