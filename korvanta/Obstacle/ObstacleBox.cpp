/*
 * Keeps a box kinematic with its solid collider off until the car trigger enters, then releases it
 * through the group found in Awake or, with none, by itself. The group calls back into DoCollision
 * on the boxes it lists, so both ways end in the same release.
 */
#include "korvanta/Obstacle/ObstacleBox.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/Obstacle/ObstacleBoxGroup.h"

namespace Korvanta {

ObstacleBoxGroup* ObstacleBox::FindGroupListing(const ObstacleBox& box) {
    // The group above the box is the usual place; any group of the loaded scenes may list it.
    for (ObstacleBoxGroup* group : box.GetComponentsInParent<ObstacleBoxGroup>())
        if (group->Lists(box)) return group;
    for (ObstacleBoxGroup* group : Engine::FindObjectsOfType<ObstacleBoxGroup>())
        if (group->Lists(box)) return group;
    return nullptr;
}

void ObstacleBox::Awake() {
    if (Engine::BoxCollider* solid = boxCollider.Get()) solid->SetEnabled(false);
    if (Engine::Rigidbody* body = boxRigidbody.Get()) body->SetIsKinematic(true);
    _obstacleBoxGroup = FindGroupListing(*this);
    if (!_obstacleBoxGroup)
        Engine::Log::Warning("ObstacleBox \"" + GetSceneObject()->GetName() + "\": no ObstacleBoxGroup lists it; it falls alone");
}

void ObstacleBox::OnTriggerEnter(Engine::Collider& other) {
    if (_isTrigged || !other.CompareTag(RaceTriggerController::CarTriggerTag)) return;
    _isTrigged = true;
    // DoCollision is not called here as well: the group was chosen because it lists this box, so
    // its loop reaches this one too.
    if (ObstacleBoxGroup* group = _obstacleBoxGroup.Get()) {
        group->DoCollision();
        return;
    }
    DoCollision();
}

void ObstacleBox::DoCollision() {
    // Set here too, because a box dropped by its group may never have been touched; a later touch
    // then ends at the first check.
    _isTrigged = true;
    if (Engine::BoxCollider* solid = boxCollider.Get()) solid->SetEnabled(true);
    if (Engine::Rigidbody* body = boxRigidbody.Get()) body->SetIsKinematic(false);
}

}  // namespace Korvanta
