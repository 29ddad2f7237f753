/*
 * Connects scene loads and race-mode announcements to their popups, which are looked up by name at
 * each showing. For a load, the popup gets a completion callback that leads back to
 * OnLoadingProgressCompleted, which hides it and tells the hub. The controller of the last load is
 * kept for the frame updates and for that hiding.
 */
#include "korvanta/UI/LoadingUIController.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Popup.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/UI/LoadingPopupController.h"
#include "korvanta/UI/RaceModeUnlockPopupController.h"

namespace Korvanta {

namespace {

// A popup that is not found gives null silently; one without the expected controller is logged as
// well. Callers must check for null.
template <class T>
T* PopupControllerOf(const char* popupName) {
    Engine::Popup* popup = Engine::Popup::Get(popupName);
    if (!popup) return nullptr;
    T* controller = popup->GetComponent<T>();
    if (!controller) Engine::Log::Error(std::string("LoadingUIController: the popup \"") + popupName + "\" has no controller");
    return controller;
}

}  // namespace

void LoadingUIController::Init() {
    Engine::DontDestroyOnLoad(GetSceneObject());
    UIComponent::Init();
    // A repeated Init must not add the handler twice, or one announcement would open the popup
    // twice.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::OnShowRaceModeUnlockPopup += Engine::Delegate<void(int)>(this, &LoadingUIController::OnShowRaceModeUnlockPopup);
}

void LoadingUIController::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    EventManager::OnShowRaceModeUnlockPopup -= Engine::Delegate<void(int)>(this, &LoadingUIController::OnShowRaceModeUnlockPopup);
}

void LoadingUIController::UpdateInit(float deltaTime) {
    if (LoadingPopupController* popup = _loadingPopupController.Get()) popup->UpdateInit(deltaTime);
}

void LoadingUIController::ShowLoadingPopup(const Engine::AsyncOperationPtr&, const std::string& sceneName) {
    auto* popup = PopupControllerOf<LoadingPopupController>(LoadingPopupName);
    if (!popup) return;
    Engine::Ref<LoadingUIController> self(this);
    _onLoadingProgressCompleted = [self] {
        if (LoadingUIController* me = self.Get()) me->OnLoadingProgressCompleted();
    };
    // Stored before Init, which starts the popup's listening, because the completion handler finds
    // the popup to hide through this field.
    _loadingPopupController = popup;
    popup->Init(_onLoadingProgressCompleted, sceneName);
    popup->Show();
}

void LoadingUIController::OnLoadingProgressCompleted() {
    // Hiding also ends the popup's listening, so a later hub event cannot report the same load
    // again.
    if (LoadingPopupController* popup = _loadingPopupController.Get()) popup->Hide();
    EventManager::LoadingPopupHide();
}

void LoadingUIController::OnShowRaceModeUnlockPopup(int raceCategoryIndex) { ShowRaceModeUnlockPopup(raceCategoryIndex); }

void LoadingUIController::ShowRaceModeUnlockPopup(int raceCategoryIndex) {
    auto* popup = PopupControllerOf<RaceModeUnlockPopupController>(RaceModeUnlockPopupName);
    if (!popup) return;
    popup->Init(raceCategoryIndex);
    popup->Show();
}

}  // namespace Korvanta
