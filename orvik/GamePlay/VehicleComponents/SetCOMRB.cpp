/*
 * Sets the rigid body's centre of mass to ComPos once at start; without a body it logs an error
 * and removes itself.
 */
#include "orvik/GamePlay/VehicleComponents/SetCOMRB.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"

namespace Orvik {

void SetCOMRB::Start() {
    if (auto* rb = GetComponent<Engine::Rigidbody>()) {
        rb->SetCenterOfMass(ComPos);
        return;
    }
    Engine::Log::Error("[" + GetSceneObject()->GetName() + ".SetCOMRB] Without Rigidbody");
    Engine::Destroy(this);
}

}  // namespace Orvik
