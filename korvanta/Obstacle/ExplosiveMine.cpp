#include "korvanta/Obstacle/ExplosiveMine.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/InRace/RacingReferenceManager.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/Damage/DamageData.h"

namespace Korvanta {

void ExplosiveMine::OnTriggerEnter(Engine::Collider& other) {
    if (_isExploded || !other.CompareTag(RaceTriggerController::CarTriggerTag)) return;
    Explode();
}

void ExplosiveMine::Explode() {
    _isExploded = true;
    Orvik::DamageData damageData;
    damageData.DamagePoint = GetTransform()->Position();
    damageData.DamageForce = force;
    // Not a unit vector: the damage model's share of a hit grows with how well the force lines up
    // with it, and the designers tuned the mines' forces against this one.
    damageData.SurfaceNormal = {1.0f, 1.0f, 1.0f};
    damageData.MassFactor = massFactor;
    damageData.DamageMultiplier = damageMultiplier;
    if (RacingReferenceManager* references = RacingReferenceManager::Instance())
        if (VehicleManager* vehicle = references->VehicleManager()) vehicle->Explode(damageData);
    Engine::Destroy(GetSceneObject());
}

}  // namespace Korvanta
