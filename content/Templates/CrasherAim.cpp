/*
 * Finds the vehicle nearest to the root once, in Awake, and shifts the root to it in x and z. With
 * no vehicle about, the root stays where it is.
 */
#include "content/Templates/CrasherAim.h"

#include <limits>

#include "engine/Objects/SceneObject.h"
#include "orvik/GamePlay/VehicleController.h"

namespace Content {

void CrasherAim::Awake() {
    Engine::Transform* root = GetTransform();
    const Engine::Vector3 here = root->Position();
    Orvik::VehicleController* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();  // m², squared distance
    for (Orvik::VehicleController* v : Engine::FindObjectsOfType<Orvik::VehicleController>()) {
        const float d = (v->GetTransform()->Position() - here).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = v;
        }
    }
    if (!nearest) return;
    const Engine::Transform* driver = nearest->FirstPersonCameraPos.Get();
    Engine::Vector3 target =
        driver ? driver->Position() : nearest->GetTransform()->TransformPoint(nearest->Bounds().center);
    // The height stays because the crasher's pieces are placed relative to the root; taking the
    // driver's height would lift them all.
    target.y = here.y;
    root->SetPosition(target);
}

}  // namespace Content
