/*
 * Switches a block's layout components on for a forced rebuild and off again, either within one
 * call or at the end of the frame. EnableElements is the shared step; the two methods named Only
 * do its halves separately.
 */
#include "korvanta/UI/LayoutHelperManager.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"

namespace Korvanta {

void LayoutHelperManager::Show() {
    UIComponent::Show();
    EnableAndDisableLayoutImmediately();
}

void LayoutHelperManager::EnableAndDisableLayoutImmediately() {
    EnableElements(true);
    OnlyRebuildLayoutImmediately();
    EnableElements(false);
}

void LayoutHelperManager::EnableElements(bool value) {
    OnlyEnableElements(value);
    // The rebuild has to follow the enabling, since disabled layout components take no part in it.
    // Switching off skips it, which leaves the children where the last rebuild put them.
    if (value) OnlyRebuildLayoutImmediately();
}

void LayoutHelperManager::OnlyEnableElements(bool value) {
    for (const auto& ref : layoutGroups)
        if (Engine::Component* c = ref.Get()) c->SetEnabled(value);
}

void LayoutHelperManager::OnlyRebuildLayoutImmediately() {
    if (Engine::RectTransform* rect = _rectTransform.Get()) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void LayoutHelperManager::TriggerLayoutGroup() {
    EnableElements(true);
    SetLayoutGroupsActive(false);
}

void LayoutHelperManager::SetLayoutGroupsActive(bool value) {
    if (value) {
        EnableElements(true);
        return;
    }
    if (GetSceneObject()->ActiveInHierarchy()) StartRoutine(DisableAtEndOfFrame());
}

Engine::Routine LayoutHelperManager::DisableAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame{};
    EnableElements(false);
}

}  // namespace Korvanta
