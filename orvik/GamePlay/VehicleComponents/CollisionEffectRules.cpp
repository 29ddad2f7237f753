/*
 * Answers two questions about a contact, which layer was hit and whether it scrapes, from the
 * collision and the vehicle's present speed, keeping no state.
 */
#include "orvik/GamePlay/VehicleComponents/CollisionEffectRules.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Orvik {

int CollisionEffectRules::OtherLayer(const Engine::Collision& collision) {
    const Engine::SceneObject* other = collision.GetSceneObject();
    return other ? other->Layer() : 0;
}

bool CollisionEffectRules::Scrapes(const VehicleController* vehicle, const Engine::Collision& collision) {
    if (!vehicle || vehicle->CurrentSpeed() < ScrapeMinSpeed) return false;
    // Squares are compared, so 25 means 5 m/s, and exactly 5 is still no scrape. Scenery without a
    // body needs only the vehicle's own speed.
    if (const Engine::Rigidbody* other = collision.GetRigidbody()) {
        const Engine::Rigidbody* own = vehicle->RB();
        if (!own || (own->Velocity() - other->Velocity()).SqrMagnitude() <= ScrapeMinRelativeSqr) return false;
    }
    return true;
}

}  // namespace Orvik
