/*
 * Builds the objects that culling works with: a scene culler with one area per box, filled from
 * the scene's baked data, and a separate culler under the camera.
 */
#include "content/Culling/SceneCulling.h"

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "korvanta/CustomCulling/Culler.h"
#include "korvanta/CustomCulling/CullingArea.h"
#include "korvanta/CustomCulling/CullingBakeLoader.h"
#include "korvanta/CustomCulling/SceneCuller.h"

namespace Content::SceneCulling {

Korvanta::SceneCuller* AddSceneCuller(const std::string& sceneName, const std::vector<CellBox>& boxes) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Culling");
    auto* culler = root->AddComponent<Korvanta::SceneCuller>();
    for (const CellBox& box : boxes) {
        Engine::SceneObject* o = Engine::SceneObject::Create(box.name, root->GetTransform());
        // The object stands at the box's corner, not its centre, and its rotation turns the axes
        // along which the size and the cells are measured.
        o->GetTransform()->SetPositionAndRotation(box.origin, box.rotation);
        auto* area = o->AddComponent<Korvanta::CullingArea>();
        area->Size = box.size;
        area->divisionSize = box.cellSize;
        culler->cullingAreas.emplace_back(area);
    }
    // The bake is read into the culler after the loop, when its areas are already listed in the
    // order of the boxes.
    Korvanta::CullingBakeLoader::Load(BakeAssetName(sceneName), *culler);
    return culler;
}

Korvanta::Culler* AddCuller(Engine::Camera& camera) {
    return Engine::SceneObject::Create("Culler", camera.GetTransform())->AddComponent<Korvanta::Culler>();
}

}  // namespace Content::SceneCulling
