#include "korvanta/InRace/JumpAreaController.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/Core/EventManager.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Korvanta {

void JumpAreaController::OnTriggerEnter(Engine::Collider& other) {
    if (!Arm(other)) return;
    // The vehicle whose trigger entered, not the first vehicle of the scenes: with more than one
    // vehicle about, another one would be thrown.
    if (auto* vehicle = other.GetComponentInParent<Orvik::VehicleController>())
        if (Engine::Rigidbody* rb = vehicle->RB()) rb->AddForce(forceDirection * force, Engine::ForceMode::VelocityChange);
    EventManager::JumpArea();
}

}  // namespace Korvanta
