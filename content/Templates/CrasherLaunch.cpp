/*
 * Sets the body's velocities in Start, after whoever added the component has filled in the fields.
 */
#include "content/Templates/CrasherLaunch.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"

namespace Content {

void CrasherLaunch::Start() {
    auto* body = GetComponent<Engine::Rigidbody>();
    if (!body) return;
    body->SetVelocity(velocity);
    body->SetAngularVelocity(angularVelocity);
}

}  // namespace Content
