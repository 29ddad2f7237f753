#pragma once

#include <vector>

#include "engine/Core/Event.h"
#include "engine/Objects/Ref.h"
#include "korvanta/CustomCulling/CullingArea.h"
#include "korvanta/CustomCulling/SceneCullerBase.h"

namespace Korvanta {

// The precomputed visibility of one scene: the culling areas where the camera can be and the
// renderers their cells hide. The camera's `Culler` asks it to apply a cell's set before each render.
// Scenes loaded additively after it bring their own renderers for the same cells in a
// `SceneCullerAdditive`.
class SceneCuller : public SceneCullerBase {
public:
    // The scene culler created last; cleared whenever a scene culler is destroyed.
    static SceneCuller* Instance() { return _instance.Get(); }
    // Raised with the scene culler when it is created and when it is destroyed.
    static constinit inline Engine::Event<void(SceneCuller*)> OnSceneCullerReady;
    static constinit inline Engine::Event<void(SceneCuller*)> OnSceneCullerDestroy;

    // editor
    std::vector<Engine::Ref<CullingArea>> cullingAreas;

    const std::vector<Engine::Ref<CullingArea>>& CullingAreas() const { return cullingAreas; }

    void Awake() override;
    void OnDestroy() override;

    // Forces off exactly the renderers that the area's cell `index` hides.
    void CullFrame(CullingArea& cullingArea, int index);

    // The offline bake's compaction: keeps in the lists only the renderers that some cell of the
    // required areas shows and some cell hides, strips the renderers that no such cell shows, and
    // destroys the areas that are not required.
    void Optimize(const std::vector<Engine::Ref<CullingArea>>& requiredCullingAreas);

private:
    static inline Engine::Ref<SceneCuller> _instance;
};

}  // namespace Korvanta
