/*
 * Ties a subclass's GetReferences and ApplyChanges to the component callbacks: references on
 * Awake, the quality event from OnEnable to OnDisable. An override of OnEnable must call this one
 * to stay subscribed.
 */
#include "korvanta/Core/SettingsController.h"

#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void SettingsController::Awake() { GetReferences(); }

void SettingsController::Start() {}

void SettingsController::OnEnable() {
    EventManager::OnSettingsChanged += Engine::Delegate<void(int)>(this, &SettingsController::SettingsChanged);
}

void SettingsController::OnDisable() {
    EventManager::OnSettingsChanged -= Engine::Delegate<void(int)>(this, &SettingsController::SettingsChanged);
}

void SettingsController::SettingsChanged(int) { ApplyChanges(); }

}  // namespace Korvanta
