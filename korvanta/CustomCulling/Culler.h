#pragma once

#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Camera;
class Transform;
}

namespace Korvanta {

class SceneCuller;
class SceneCullerAdditive;

// Sits near the camera (on a child object of it: without a scene culler it deactivates its own
// object). Before each render of its camera it finds the culling cell its own position lies in and
// has the scene culler and the additive cullers force off what that cell hides; outside every area
// everything renders. Another camera rendering in between sees the base scene unculled.
class Culler : public Engine::Component {
public:
    // run time (found by the culler itself)
    Engine::Ref<Engine::Camera> camera;                       // the first camera on this object or above it
    Engine::Ref<SceneCuller> sceneCuller;
    std::vector<Engine::Ref<SceneCullerAdditive>> additiveCullers;  // in the order they announced themselves

    // The scene culler's area the culler was in at its camera's last render, -1 for none.
    int activeCullingAreaIndex() const { return _activeCullingAreaIndex; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Applies the cell of the culler's position, or everything when it is in no area.
    void UpdateCulling();
    // Whether the scene culler's area `indexOfCullingArea` contains the world point; if it does, its
    // cell is applied.
    bool CheckAndCull(int indexOfCullingArea, const Engine::Vector3& worldPos);

private:
    void OnSceneCullerReady(SceneCuller* culler);
    void OnSceneCullerDestroy(SceneCuller* culler);
    void OnAdditiveCullerAdded(SceneCullerAdditive* additive);
    void OnBeginCameraRendering(Engine::Camera& renderingCamera);

    Engine::Transform* _transform = nullptr;  // its own, which lives as long as it does
    int _activeCullingAreaIndex = -1;
};

}  // namespace Korvanta
