#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Objects/Ref.h"
#include "korvanta/UI/PopupController.h"

namespace Engine {
class Popup;
class Sequence;
class Text;
}  // namespace Engine

namespace Korvanta {

class AdditiveTrackManager;
class GlobalSceneManager;
class VehicleManager;

// The loading popup: shown over a scene load with its dots running, it reports the load complete
// on the first of two hub events after it was shown: the main menu's showroom vehicle spawned (only
// for a load of the main menu, once the scene flow is in the main menu), or the race's additive
// track scene announced. Hiding it stops both listeners, so a later event of either kind does
// nothing.
class LoadingPopupController : public PopupController {
public:
    using PopupController::Init;

    static constexpr float DotStepDuration = 0.5f;  // seconds of scaled time per dot step

    // Designer-set.
    Engine::Ref<Engine::Popup> uiPopup;       // the framework's popup on the same object
    Engine::Ref<Engine::Text> tripleDotText;  // the label with the animated dots

    // Takes the scene flow, listens to both events (once, however often it is initialised), keeps
    // the completion callback and the name of the scene the load opens.
    void Init(std::function<void()> onLoadingProgressCompleted, const std::string& loadingSceneName);
    void Show() override;
    void Hide() override;

    // The dots: "", ".", "..", "..." each DotStepDuration long, round and round.
    void StartDotAnimation();
    void StopDotAnimation();

    void VehicleSpawned(VehicleManager* vehicleManager);
    void AdditiveTrackSceneLoaded(AdditiveTrackManager* additiveTrackManager);

    // The scene of the load it was initialised for.
    const std::string& LoadingSceneName() const { return _loadingSceneName; }

    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Complete();

    // Run time.
    std::function<void()> _onLoadingProgressCompleted;
    std::shared_ptr<Engine::Sequence> _dotAnimationSequence;
    Engine::Ref<GlobalSceneManager> _globalSceneManager;
    std::string _loadingSceneName;
    bool _subscribed = false;
};

}  // namespace Korvanta
