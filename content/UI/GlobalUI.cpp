/*
 * Sets up the global popups in two steps: one registers the popup templates, the other builds a
 * canvas that refers to them by key. The canvas, its popup host and the loading controller all sit
 * on one object.
 */
#include "content/UI/GlobalUI.h"

#include "content/UI/LoadingPopupTemplate.h"
#include "content/UI/RaceModeUnlockPopupTemplate.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/PopupCanvas.h"
#include "korvanta/UI/LoadingUIController.h"

namespace Content {

void GlobalUI::Register() {
    LoadingPopupTemplate::Register();
    RaceModeUnlockPopupTemplate::Register();
}

Korvanta::LoadingUIController* GlobalUI::Build() {
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas(CanvasName, SortingOrder);
    Engine::SceneObject* root = canvas->GetSceneObject();
    auto* popups = root->AddComponent<Engine::PopupCanvas>();
    // Each popup name is paired with the key of the template that makes it.
    popups->popupTemplates = {
        {Korvanta::LoadingUIController::LoadingPopupName, LoadingPopupTemplate::Key},
        {Korvanta::LoadingUIController::RaceModeUnlockPopupName, RaceModeUnlockPopupTemplate::Key},
    };
    return root->AddComponent<Korvanta::LoadingUIController>();
}

}  // namespace Content
