/*
 * Connects the touch buttons to the vehicle's input, the event manager, the game controller and
 * the time manager. Start finds the player and binds the buttons; a vehicle button then goes
 * through CurrentInput on each click, which gives the input to act on or null. The repair takes a
 * longer path: it subscribes to the reward event, asks for the video, and restores the car only
 * when a successful result comes back. OnDisable ends that subscription.
 */
#include "orvik/UI/MobileUI.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/KeyValueStore.h"
#include "engine/UI/Button.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/TimeManager.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "orvik/GamePlay/PlayerControl/PlayerController.h"
#include "orvik/GamePlay/VehicleController.h"
#include "orvik/UI/BaseControls.h"
#include "orvik/Utils/MathExtentions.h"

namespace Orvik::UI {

namespace {

using Handler = void (MobileUI::*)();

}  // namespace

void MobileUI::Awake() { GetSceneObject()->SetActive(GameSettings::IsMobilePlatform); }

void MobileUI::Start() {
    if (!PlayerController) PlayerController = Engine::FindObjectOfType<Orvik::PlayerController>();
    SelectedIndex = Engine::KeyValueStore::Instance().GetInt(MobileControlsIndexKey, 0);
    BindButtons();
}

void MobileUI::BindButtons() {
    // The table points at the button references themselves, and the loop below skips those that
    // are not set, so a panel may leave out buttons.
    const std::pair<Engine::Ref<Engine::Button>*, Handler> bindings[] = {
        {&NextGearBtn, &MobileUI::NextGear},
        {&PrevGearBtn, &MobileUI::PrevGear},
        {&SwitchLightsBtn, &MobileUI::SwitchLights},
        {&SwitchLeftTurnSignalBtn, &MobileUI::SwitchLeftTurnSignal},
        {&SwitchRightTurnSignalBtn, &MobileUI::SwitchRightTurnSignal},
        {&SwitchAlarmBtn, &MobileUI::SwitchAlarm},
        {&ConnectTrailerBtn, &MobileUI::ConnectTrailer},
        {&ResetCarBtn, &MobileUI::ResetCar},
        {&RestoreCarBtn, &MobileUI::OnRepairVehicle},
        {&RestartSceneBtn, &MobileUI::RestartScene},
        {&SlowMotionButton, &MobileUI::OnSlowMotion},
    };
    for (const auto& [button, handler] : bindings)
        if (Engine::Button* b = button->Get()) b->onClick.AddListener({this, handler});
    // These two go to the event manager and need neither this panel nor a player's input.
    if (Engine::Button* b = ChangeViewBtn.Get()) b->onClick.AddListener(&Korvanta::EventManager::ChangeCamera);
    if (Engine::Button* b = RestartFromCheckpointButton.Get()) b->onClick.AddListener(&Korvanta::EventManager::RestartRace);
    BindExit();
}

// Only a player who walked into the car may leave it; one given a car by the race cannot.
void MobileUI::BindExit() {
    Engine::Button* exit = ExitFromCar.Get();
    if (!exit) return;
    // Decided once, as the panel starts: if no player has been found by then, the button is hidden
    // and gets no handler.
    const Orvik::PlayerController* player = PlayerController.Get();
    const bool canExit = player && player->CanExitFromCar();
    exit->GetSceneObject()->SetActive(canExit);
    if (canExit) exit->onClick.AddListener({this, &MobileUI::Exit});
}

void MobileUI::OnDisable() {
    // The flag spares the removal when no repair was asked for. Once removed, a late result no
    // longer reaches this panel, and a new request has to subscribe again.
    if (!_rewardedSubscribed) return;
    Korvanta::EventManager::OnRewardedResult.Remove({this, &MobileUI::OnRewardedResult});
    _rewardedSubscribed = false;
}

Orvik::PlayerController* MobileUI::CurrentPlayer() {
    // The search repeats on later calls while the reference is empty; a player once found is kept.
    if (!PlayerController) PlayerController = Engine::FindObjectOfType<Orvik::PlayerController>();
    return PlayerController.Get();
}

CarControllerInput* MobileUI::CurrentInput() {
    // An input set by the designer wins, without a check that it is initialized. Otherwise the
    // first initialized input among the player's components is taken; the cast gives null for
    // components of other kinds. The result is not stored in UserInput, so the next click looks
    // again and follows a change of the player's components.
    if (CarControllerInput* input = UserInput.Get()) return input;
    if (Orvik::PlayerController* player = CurrentPlayer())
        for (const auto& component : player->InitializeObjects)
            if (auto* input = dynamic_cast<CarControllerInput*>(component.Get()); input && input->IsInitialized()) return input;
    Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] MobileUI: no player's input drives a vehicle; the button does nothing");
    return nullptr;
}

// This handler and those down to ResetCar share one pattern: a null input means that nobody
// drives, CurrentInput has already logged it, and the click is dropped.
void MobileUI::NextGear() {
    if (CarControllerInput* input = CurrentInput()) input->NextGear();
}
void MobileUI::PrevGear() {
    if (CarControllerInput* input = CurrentInput()) input->PrevGear();
}
void MobileUI::SwitchLights() {
    if (CarControllerInput* input = CurrentInput()) input->SwitchLights();
}
void MobileUI::SwitchLeftTurnSignal() {
    if (CarControllerInput* input = CurrentInput()) input->SwitchLeftTurnSignal();
}
void MobileUI::SwitchRightTurnSignal() {
    if (CarControllerInput* input = CurrentInput()) input->SwitchRightTurnSignal();
}
void MobileUI::SwitchAlarm() {
    if (CarControllerInput* input = CurrentInput()) input->SwitchAlarm();
}
void MobileUI::ConnectTrailer() {
    if (CarControllerInput* input = CurrentInput()) input->ConnectTrailer();
}
void MobileUI::ResetCar() {
    if (CarControllerInput* input = CurrentInput()) input->ResetCar();
}

void MobileUI::RestartScene() {
    if (GameController* game = GameController::Instance()) game->RestartScene();
    else Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] MobileUI: no game controller to restart the scene");
}

void MobileUI::Exit() {
    if (Orvik::PlayerController* player = PlayerController.Get()) player->ExitFromCar();
}

// The handler is taken out before it goes in, so that repeated requests leave one: one successful
// result restores once.
void MobileUI::OnRepairVehicle() {
    Korvanta::EventManager::OnRewardedResult.Remove({this, &MobileUI::OnRewardedResult});
    Korvanta::EventManager::OnRewardedResult.Add({this, &MobileUI::OnRewardedResult});
    _rewardedSubscribed = true;
    // The request comes after the subscription, so that a result raised during this very call is
    // still heard.
    Korvanta::EventManager::ShowRewarded(Korvanta::RewardedType::Repair);
}

void MobileUI::OnRewardedResult(Korvanta::RewardedType rewardedType, bool isSuccess) {
    // The event also carries the other reward types and the failures, which must not repair the
    // car. The input is looked up on the result, not on the request, since the player's vehicle
    // may have changed while the video ran.
    if (rewardedType != Korvanta::RewardedType::Repair || !isSuccess) return;
    if (CarControllerInput* input = CurrentInput()) input->RestoreCar();
}

void MobileUI::OnSlowMotion() {
    Korvanta::TimeManager* time = Korvanta::TimeManager::Instance();
    if (!time) {
        Engine::Log::Warning("[" + GetSceneObject()->GetName() + "] MobileUI: no time manager for slow motion");
        return;
    }
    // The time manager's own state picks the direction, so the button still toggles rightly when
    // something else has changed the time.
    if (time->IsSlowTime()) time->ReleaseTime();
    else time->SlowTime();
}

void MobileUI::OnSelectNextControl() {
    // With no schemes the upper bound below would be -1, which is no range to wrap into.
    if (AllControls.empty()) return;
    // With three schemes, index 2 steps to 3 and wraps to 0.
    SelectedIndex = MathExtentions::Repeat(SelectedIndex + 1, 0, static_cast<int>(AllControls.size()) - 1);
    Engine::KeyValueStore::Instance().SetInt(MobileControlsIndexKey, SelectedIndex);
    SelectControl(SelectedIndex);
}

void MobileUI::SelectControl(int index) {
    // Switches on the scheme at the index and the others off. Empty slots are skipped but keep
    // their number, and an index outside the list switches every scheme off.
    for (int i = 0; i < static_cast<int>(AllControls.size()); ++i)
        if (BaseControls* scheme = AllControls[static_cast<size_t>(i)].Get()) scheme->GetSceneObject()->SetActive(i == index);
}

}  // namespace Orvik::UI
