#pragma once

#include <functional>
#include <string>

#include "engine/Objects/Ref.h"
#include "engine/Scenes/AsyncOperation.h"
#include "korvanta/UI/UIComponent.h"

namespace Korvanta {

class LoadingPopupController;

// The global UI's part that survives every scene change: it shows the loading popup when the scene
// flow starts a load, hides it when the popup reports the load complete, and opens the popup that
// announces a newly opened race mode.
class LoadingUIController : public UIComponent {
public:
    static constexpr const char* LoadingPopupName = "LoadingPopup";
    static constexpr const char* RaceModeUnlockPopupName = "RaceModeUnlockPopup";

    // Makes its object survive scene loads, marks itself initialised and listens for race-mode
    // announcements.
    void Init() override;
    // Passes the frame on to the loading popup shown last, while it exists.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time

    // Called by the scene flow when it starts a load: fetches the loading popup, initialises it for
    // the scene the load opens (`sceneName`) with the completion handler, and shows it. The
    // operation itself is not used.
    virtual void ShowLoadingPopup(const Engine::AsyncOperationPtr& asyncOperation, const std::string& sceneName);
    // The completion handler: hides the popup, then raises LoadingPopupHide.
    void OnLoadingProgressCompleted();

    void OnShowRaceModeUnlockPopup(int raceCategoryIndex);
    void ShowRaceModeUnlockPopup(int raceCategoryIndex);

    // The loading popup's controller of the last load, or null.
    LoadingPopupController* CurrentLoadingPopup() const { return _loadingPopupController.Get(); }

    void OnDestroy() override;

private:
    // Run time.
    Engine::Ref<LoadingPopupController> _loadingPopupController;
    std::function<void()> _onLoadingProgressCompleted;
    bool _subscribed = false;
};

}  // namespace Korvanta
