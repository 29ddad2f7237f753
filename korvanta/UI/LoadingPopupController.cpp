#include "korvanta/UI/LoadingPopupController.h"

#include "engine/Animation/Tweens.h"
#include "engine/UI/Popup.h"
#include "engine/UI/Text.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"

namespace Korvanta {

void LoadingPopupController::Init(std::function<void()> onLoadingProgressCompleted, const std::string& loadingSceneName) {
    ReferenceManager* refs = ReferenceManager::Instance();
    _globalSceneManager = refs ? refs->GlobalSceneManager() : nullptr;
    // A popup initialised again before it completed would otherwise hear each event twice and
    // report its load complete twice.
    Unsubscribe();
    Subscribe();
    _onLoadingProgressCompleted = std::move(onLoadingProgressCompleted);
    _loadingSceneName = loadingSceneName;
}

void LoadingPopupController::Show() {
    PopupController::Show();
    if (Engine::Popup* popup = uiPopup.Get()) popup->Show();
    StartDotAnimation();
}

void LoadingPopupController::Hide() {
    PopupController::Hide();
    Unsubscribe();
    if (Engine::Popup* popup = uiPopup.Get()) popup->Hide();
    StopDotAnimation();
}

void LoadingPopupController::StartDotAnimation() {
    // A second show must not leave the first sequence writing the same label.
    StopDotAnimation();
    Engine::Text* label = tripleDotText.Get();
    if (!label) return;
    Engine::Ref<Engine::Text> text(label);
    auto sequence = Engine::Tweens::CreateSequence();
    for (const char* dots : {"", ".", "..", "..."}) {
        auto step = Engine::Tweens::To<std::string>(
            [text] { return text ? text->GetText() : std::string(); },
            [text](const std::string& value) {
                if (Engine::Text* t = text.Get()) t->SetText(value);
            },
            std::string(dots), DotStepDuration);
        step->SetLink(label);
        sequence->Append(step);
    }
    sequence->SetLoops(-1).SetLink(label);
    _dotAnimationSequence = sequence;
}

void LoadingPopupController::StopDotAnimation() {
    if (_dotAnimationSequence) _dotAnimationSequence->Kill();
    _dotAnimationSequence.reset();
}

void LoadingPopupController::VehicleSpawned(VehicleManager*) {
    // Only the main menu's own showroom vehicle ends a load of the main menu: a garage car that
    // arrives after a race load began must leave the race's popup up.
    if (_loadingSceneName != GlobalSceneManager::MainScene) return;
    GlobalSceneManager* flow = _globalSceneManager.Get();
    if (flow && flow->GetActiveScene() == GlobalSceneManager::ActiveScene::MainMenu) Complete();
}

void LoadingPopupController::AdditiveTrackSceneLoaded(AdditiveTrackManager*) { Complete(); }

void LoadingPopupController::Complete() {
    // The callback hides this popup, which ends the listening; keep it for the call.
    std::function<void()> callback = _onLoadingProgressCompleted;
    if (callback) callback();
}

void LoadingPopupController::OnDestroy() {
    Unsubscribe();
    StopDotAnimation();
}

void LoadingPopupController::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    EventManager::OnVehicleSpawned += Engine::Delegate<void(VehicleManager*)>(this, &LoadingPopupController::VehicleSpawned);
    EventManager::OnAdditiveTrackSceneLoaded +=
        Engine::Delegate<void(AdditiveTrackManager*)>(this, &LoadingPopupController::AdditiveTrackSceneLoaded);
}

void LoadingPopupController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::OnVehicleSpawned -= Engine::Delegate<void(VehicleManager*)>(this, &LoadingPopupController::VehicleSpawned);
    EventManager::OnAdditiveTrackSceneLoaded -=
        Engine::Delegate<void(AdditiveTrackManager*)>(this, &LoadingPopupController::AdditiveTrackSceneLoaded);
}

}  // namespace Korvanta
