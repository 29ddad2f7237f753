#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class Canvas;
class SceneObject;
class Text;
}  // namespace Engine

namespace Korvanta {

class AdBreakUIController;
class GlobalVariablesHolderSO;
class NitroButton;
class OutOfBoundsUIController;
class RespawnButton;
class RewardedButton;
class SlowMotionButton;
class WarningUIController;

// The HUD view shown while a race is driven: it turns the hub's vehicle, zone, checkpoint and ad
// break events into the repair warning, the out-of-bounds countdown, the stuck-restart button and
// the checkpoint banner, and steps their countdowns every frame. The race flow switches its canvas
// off at the race end and on again after an extra chance; the intro cinematic hides it while it
// plays.
class InRaceViewController : public ViewController {
public:
    static constexpr float WarningDuration = 11.0f;            // seconds: shows 10 down to 1
    static constexpr float OutOfBoundsDuration = 4.0f;         // seconds: shows 3 down to 1
    static constexpr float CheckpointBannerDuration = 1.0f;    // seconds of scaled time
    static constexpr const char* HideCheckpointUIKey = "HideCheckpointUI";

    // Designer-set.
    Engine::Ref<Engine::Canvas> canvas;  // the HUD's canvas
    Engine::Ref<WarningUIController> warningUIController;
    Engine::Ref<OutOfBoundsUIController> outOfBoundsUIController;
    Engine::Ref<AdBreakUIController> adBreakUIController;
    Engine::Ref<NitroButton> nitroButton;
    Engine::Ref<SlowMotionButton> slowMotionButton;
    Engine::Ref<RespawnButton> respawnButton;
    Engine::Ref<RewardedButton> repairButton;     // the repair request is the touch panel's, bound to it
    Engine::Ref<Engine::Text> raceInfoText;           // hidden unless the race info is switched on
    Engine::Ref<Engine::SceneObject> restartButton;   // the stuck-restart button's object
    Engine::Ref<Engine::SceneObject> checkpointUI;    // the checkpoint banner's object

    // Once per racing scene: the buttons, the race's index, and the ad break in free roam only.
    void Init() override;
    // The buttons, the race info and the hub's six events.
    void Show() override;
    void Hide() override;
    // The warning's, the out-of-bounds countdown's and the ad break's steps, shown or not.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time

    void SetCanvasVisibility(bool isActive);
    void HideCheckpointUI();
    // Bound to the stuck-restart button: one respawn puts the vehicle back.
    void OnRestartButtonClick();

    void OnDestroy() override;

    // Run-time state.
    bool IsOutOfBoundariesUIActive() const { return _isOutOfBoundariesUIActive; }
    bool IsWarningUIActive() const { return _isWarningUIActive; }
    int RaceIndex() const { return _raceIndex; }

private:
    void Subscribe();
    void Unsubscribe();
    // Each of the four buttons that is set, in the order nitro, slow motion, repair, respawn.
    template <typename Step>
    void ForEachButton(Step step);
    void ShowRaceInfo();

    // Hub handlers.
    void OnVehicleDamaged();
    void OnVehicleRepaired();
    void OnOutOfBoundaries(int id, bool isActive, float waitTime);  // waitTime: seconds
    void OnVehicleIsStuck();
    void OnAdBreak();
    void OnCheckpoint(int index);
    // The out-of-bounds countdown shows (true) or hides (false).
    void OnOutOfBoundsUIActive(bool isActive);

    // Run-time state.
    bool _isOutOfBoundariesUIActive = false;
    bool _isWarningUIActive = false;
    int _raceIndex = -1;
    Engine::Ref<GlobalVariablesHolderSO> _globalVariablesHolder;
};

}  // namespace Korvanta
