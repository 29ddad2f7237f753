/*
 * Awake looks the body up once; trigger entries then clear its kinematic flag, which nothing here
 * sets again.
 */
#include "korvanta/Obstacle/ControlKinematicByTrigger.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"

void ControlKinematicByTrigger::Awake() { _rigidbody = GetComponent<Engine::Rigidbody>(); }

void ControlKinematicByTrigger::OnTriggerEnter(Engine::Collider&) {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(false);
}
