/*
 * Turns the progress of the last scene load into the width of a fill rectangle, read again on
 * enable, on disable and every frame. Enabling resets the value to 0; it then climbs with the load
 * to at most 0.9 and jumps to 1 once the popup controller reports that it is no longer shown.
 */
#include "content/UI/LoadingProgressBar.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/UI/LoadingPopupController.h"

namespace Content {

void LoadingProgressBar::OnEnable() {
    // The popup's object comes on with each showing.
    _value = 0.0f;
    Follow();
}

// The popup's object goes off once it has faded out after completing.
void LoadingProgressBar::OnDisable() { Follow(); }

void LoadingProgressBar::Update() { Follow(); }

void LoadingProgressBar::Follow() {
    Korvanta::LoadingPopupController* controller = popup.Get();
    if (controller && !controller->IsShown()) {
        _value = 1.0f;
    } else {
        Korvanta::ReferenceManager* refs = Korvanta::ReferenceManager::Instance();
        Korvanta::GlobalSceneManager* flow = refs ? refs->GlobalSceneManager() : nullptr;
        const Engine::AsyncOperationPtr* operation = flow ? &flow->LastLoadOperation() : nullptr;
        // Progress of 0.5 gives 0.45, and a later reading of 0.4 leaves it there because of the
        // max. Without an operation the value stays as it was.
        if (operation && *operation) _value = std::max(_value, LoadShare * std::clamp((*operation)->Progress(), 0.0f, 1.0f));
    }
    Apply();
}

void LoadingProgressBar::Apply() {
    Engine::RectTransform* rect = fill.Get();
    if (!rect) return;
    if (rect->AnchorMax().x != _value) rect->SetAnchorMax({_value, rect->AnchorMax().y});
    const Engine::RectTransform* track = rect->ParentRect();
    const float width = track ? track->GetRect().width * _value : 0.0f;
    if (auto* image = rect->GetComponent<Engine::Image>()) image->SetEnabled(width >= minimumFillWidth);
}

}  // namespace Content
