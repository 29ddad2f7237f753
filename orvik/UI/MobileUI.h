#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/ThirdParty/RewardedType.h"

namespace Engine {
class Button;
}

namespace Orvik {
class CarControllerInput;
class PlayerController;
}  // namespace Orvik

namespace Orvik::UI {

class BaseControls;

// The touch panel of the player's vehicle on phones and tablets: gear, lights and signals, trailer,
// reset, a rewarded repair, the camera change, slow motion and the race restarts. It exists on
// mobile platforms only. Every button that is set is bound when the panel starts; each click looks
// up the player's input at that moment, since in a race the player (in the base track scene) arrives
// after the panel (in the racing scene).
class MobileUI : public Engine::Component {
public:
    static constexpr const char* MobileControlsIndexKey = "MobileControlsIndex";

    // Designer-set.
    Engine::Ref<CarControllerInput> UserInput;              // the player's input; looked up at each click when not set
    Engine::Ref<Orvik::PlayerController> PlayerController;  // the first one found when not set
    std::vector<Engine::Ref<BaseControls>> AllControls;     // the driving schemes to cycle through
    Engine::Ref<Engine::Button> NextGearBtn, PrevGearBtn, SwitchLightsBtn, SwitchLeftTurnSignalBtn, SwitchRightTurnSignalBtn,
        SwitchAlarmBtn, ConnectTrailerBtn, ResetCarBtn, ChangeViewBtn, RestoreCarBtn, RestartSceneBtn, SetNextCarBtn, ExitFromCar,
        RestartFromCheckpointButton, SlowMotionButton, SelectNextControl;

    // Run-time state.
    int SelectedIndex = 0;  // the chosen scheme

    // Asks for a rewarded video; a successful repair result restores the player's vehicle.
    void OnRepairVehicle();
    void OnRewardedResult(Korvanta::RewardedType rewardedType, bool isSuccess);
    void OnSlowMotion();
    void OnSelectNextControl();
    void SelectControl(int index);

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void BindButtons();
    void BindExit();
    // The player's input now: the editor's, else the one the player controller has bound to the
    // player's vehicle; none (with one warning line) when nobody drives.
    CarControllerInput* CurrentInput();
    Orvik::PlayerController* CurrentPlayer();

    void NextGear();
    void PrevGear();
    void SwitchLights();
    void SwitchLeftTurnSignal();
    void SwitchRightTurnSignal();
    void SwitchAlarm();
    void ConnectTrailer();
    void ResetCar();
    void RestartScene();
    void Exit();

    bool _rewardedSubscribed = false;
};

}  // namespace Orvik::UI
