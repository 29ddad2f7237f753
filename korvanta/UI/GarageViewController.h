#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "korvanta/ThirdParty/RewardedType.h"
#include "korvanta/UI/ViewController.h"

namespace Engine {
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Korvanta {

class ActiveRaceHolderSO;
class BackButton;
class GlobalVariablesHolderSO;
class LayoutHelperManager;
class VehicleCardButton;
class VehicleDatabaseSO;

// The garage: one card per vehicle in a horizontal list, the chosen vehicle on the showroom's
// stand (whose crash demonstration stands still while the view is open), and either the play
// button or, for a locked vehicle, the button that unlocks it by rewarded videos. The choice is
// saved when the view closes.
class GarageViewController : public ViewController {
public:
    // Designer-set.
    std::string cardTemplate;  // object template of a VehicleCardButton
    Engine::Ref<Engine::RectTransform> scrollViewViewport;
    Engine::Ref<Engine::RectTransform> scrollViewContent;  // holds the cards and nothing else
    Engine::Ref<LayoutHelperManager> layoutHelperManager;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    std::vector<Engine::Ref<Engine::TweenAnimation>> animations;
    Engine::Ref<Engine::TweenAnimation> scrollViewAnimation;  // the list's entry; its completion calls OnScrollViewAnimationComplete
    Engine::Ref<Engine::SceneObject> playButton;
    Engine::Ref<Engine::SceneObject> rewardedButton;  // watch to unlock
    Engine::Ref<Engine::Text> adCountText;             // on the rewarded button: "1/3"
    Engine::Ref<BackButton> backButton;

    // The vehicle shown: the saved choice, read back inside the vehicle list.
    void Init() override;
    void Show() override;
    void Hide() override;

    VehicleDatabaseSO* ActiveVehicle() const;
    std::uint32_t CurrentVehicleIndex() const { return _currentVehicleIndex; }
    // The spawned cards by vehicle index; empty while hidden.
    const std::vector<Engine::Ref<VehicleCardButton>>& VehicleCards() const { return _vehicleCardButtons; }

    // A card's click: that vehicle on the stand, marked; the list stays where it is.
    void OnVehicleSelected(std::uint32_t index);
    // The next or previous vehicle, wrapping at either end; the list follows it.
    void OnNextVehicleButtonClick();
    void OnPreviousVehicleButtonClick();
    // With a race chosen it starts; without one the player goes on to pick it.
    void OnPlayButtonClick();
    // Watch a video towards the shown vehicle's unlock.
    void OnFreeButtonClick();
    void OnBackButtonClick();
    void OnScrollViewAnimationComplete();

private:
    bool HasVehicles() const;
    void ShowVehicle();
    void SpawnCards();
    void DespawnCards();
    void MarkSelected();
    void SetButtons();
    void CentreList();
    void OnRewardedResult(RewardedType type, bool isSuccess);

    // Run time.
    std::uint32_t _currentVehicleIndex = 0;  // index of the shown vehicle in the vehicle list
    std::vector<Engine::Ref<VehicleDatabaseSO>> _vehicles;
    Engine::Ref<ActiveRaceHolderSO> _activeRaceHolder;
    Engine::Ref<GlobalVariablesHolderSO> _globalVariables;
    std::vector<Engine::Ref<VehicleCardButton>> _vehicleCardButtons;
};

}  // namespace Korvanta
