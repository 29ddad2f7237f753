/*
 * Listens to the nitro event from OnEnable to OnDisable and passes its flag straight on as the
 * particle object's active state.
 */
#include "korvanta/Obstacle/SpeedLineController.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/EventManager.h"

namespace Korvanta {

void SpeedLineController::OnEnable() { EventManager::OnNitroUsing.Add({this, &SpeedLineController::OnNitroUsing}); }
// Pairs with the Add in OnEnable, naming the same object and method.
void SpeedLineController::OnDisable() { EventManager::OnNitroUsing.Remove({this, &SpeedLineController::OnNitroUsing}); }

void SpeedLineController::OnNitroUsing(bool isUsing) {
    if (Engine::SceneObject* particles = particleObject.Get()) particles->SetActive(isUsing);
}

}  // namespace Korvanta
