/*
 * Picks one culling cell for each render of its camera: the render callback leads to
 * UpdateCulling, which tries the areas through CheckAndCull, and the first area that contains the
 * position passes its cell to the scene culler and the additive cullers. The object's active state
 * is the switch: OnEnable hooks the render callback, OnDisable unhooks it, and the scene culler's
 * arrival and end activate and deactivate the object. The index of the last area is kept between
 * renders.
 */
#include "korvanta/CustomCulling/Culler.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/RenderPipeline.h"
#include "korvanta/CustomCulling/CullingArea.h"
#include "korvanta/CustomCulling/SceneCuller.h"
#include "korvanta/CustomCulling/SceneCullerAdditive.h"

namespace Korvanta {

namespace {
using ReadyHandler = Engine::Delegate<void(SceneCuller*)>;
using AdditiveHandler = Engine::Delegate<void(SceneCullerAdditive*)>;
using RenderHandler = Engine::Delegate<void(Engine::Camera&)>;
}  // namespace

void Culler::Awake() {
    _activeCullingAreaIndex = -1;
    _transform = GetTransform();
    sceneCuller = SceneCuller::Instance();
    camera = GetComponentInParent<Engine::Camera>(true);
    additiveCullers.clear();
    // Dropped in OnDestroy and not in OnDisable like the other events: the object is inactive
    // while it waits for a scene culler, and this event is what activates it again.
    SceneCuller::OnSceneCullerReady += ReadyHandler(this, &Culler::OnSceneCullerReady);
    if (!sceneCuller) GetSceneObject()->SetActive(false);
}

void Culler::OnEnable() {
    SceneCuller::OnSceneCullerDestroy += ReadyHandler(this, &Culler::OnSceneCullerDestroy);
    SceneCullerAdditive::OnAdditiveCullerAdded += AdditiveHandler(this, &Culler::OnAdditiveCullerAdded);
    Engine::RenderPipeline::BeginCameraRendering() += RenderHandler(this, &Culler::OnBeginCameraRendering);
}

void Culler::OnDisable() {
    SceneCuller::OnSceneCullerDestroy -= ReadyHandler(this, &Culler::OnSceneCullerDestroy);
    SceneCullerAdditive::OnAdditiveCullerAdded -= AdditiveHandler(this, &Culler::OnAdditiveCullerAdded);
    Engine::RenderPipeline::BeginCameraRendering() -= RenderHandler(this, &Culler::OnBeginCameraRendering);
}

void Culler::OnDestroy() { SceneCuller::OnSceneCullerReady -= ReadyHandler(this, &Culler::OnSceneCullerReady); }

void Culler::OnSceneCullerReady(SceneCuller* culler) {
    if (!culler) return;
    sceneCuller = culler;
    GetSceneObject()->SetActive(true);
}

void Culler::OnSceneCullerDestroy(SceneCuller* culler) {
    // If a newer scene culler became ready before the old one went, it is already the one held
    // here, and the old one's end changes nothing.
    if (culler && sceneCuller.Get() == culler) GetSceneObject()->SetActive(false);
}

void Culler::OnAdditiveCullerAdded(SceneCullerAdditive* additive) {
    if (!additive) return;
    // A new list each time: the render-time walk never sees one being changed.
    std::vector<Engine::Ref<SceneCullerAdditive>> next;
    next.reserve(additiveCullers.size() + 1);
    next = additiveCullers;
    next.emplace_back(additive);
    additiveCullers = std::move(next);
}

void Culler::OnBeginCameraRendering(Engine::Camera& renderingCamera) {
    if (camera.Get() == &renderingCamera) {
        UpdateCulling();
    } else if (SceneCuller* scene = sceneCuller.Get()) {
        scene->ResetCulling();
    }
}

void Culler::UpdateCulling() {
    SceneCuller* scene = sceneCuller.Get();
    if (!scene) return;
    const Engine::Vector3 p = _transform->Position();
    const int n = static_cast<int>(scene->cullingAreas.size());
    // Begins with the area of the last render, so a culler that stays in it needs one test. With 4
    // areas and area 2 last, the order is 2, 3, 0, 1.
    for (int i = std::max(_activeCullingAreaIndex, 0); i < n; ++i) {
        if (CheckAndCull(i, p)) {
            _activeCullingAreaIndex = i;
            return;
        }
    }
    // `i < n` matters when the kept index lies past the end of a newer, shorter list: with 5 kept
    // and 3 areas, the loop above does nothing and this one tries 0 to 2.
    for (int i = 0; i < _activeCullingAreaIndex && i < n; ++i) {
        if (CheckAndCull(i, p)) {
            _activeCullingAreaIndex = i;
            return;
        }
    }
    // Leaving the areas resets the cullers once; further renders outside stop here.
    if (_activeCullingAreaIndex == -1) return;
    _activeCullingAreaIndex = -1;
    scene->ResetCulling();
    for (const auto& ref : additiveCullers)
        if (SceneCullerAdditive* additive = ref.Get()) additive->ResetCulling();
}

bool Culler::CheckAndCull(int indexOfCullingArea, const Engine::Vector3& worldPos) {
    SceneCuller* scene = sceneCuller.Get();
    if (!scene || indexOfCullingArea < 0 || indexOfCullingArea >= static_cast<int>(scene->cullingAreas.size())) return false;
    CullingArea* area = scene->cullingAreas[static_cast<size_t>(indexOfCullingArea)].Get();
    if (!area) return false;
    const Engine::Vector3 local = area->GetLocalPosition(worldPos);
    const Engine::Vector3& size = area->Size;
    // Written so that a NaN position is outside.
    if (!(local.x >= 0.0f && local.x < size.x && local.y >= 0.0f && local.y < size.y && local.z >= 0.0f && local.z < size.z))
        return false;
    const float xz = area->DivisionSizeXZ(), y = area->DivisionSizeY();
    // Zero cell sizes would turn the division into an infinity no integer holds.
    if (!(xz > 0.0f && y > 0.0f)) return false;
    const Engine::Vector3Int& cells = area->MaxSize();
    // Truncated toward zero. A point a hair inside the far face can round onto the next cell: it
    // belongs to the last one (clamped before the conversion, which a larger value would overflow).
    const auto cell = [](float coordinate, int count) {
        return static_cast<int>(std::min(coordinate, static_cast<float>(count - 1)));
    };
    // With 4 cells of 2.5 m along x, a local x of 9.9 gives 3.96 and so cell 3; a quotient rounded
    // up to 4.0 is clamped to 3 as well.
    const int cx = cell(local.x / xz, cells.x);
    const int cy = cell(local.y / y, cells.y);
    const int cz = cell(local.z / xz, cells.z);
    // In a grid of 4 x 2 x 3 cells, cell (3, 1, 2) is 3 + 4 * (1 + 2 * 2) = 23, the last of 24.
    const int index = CullingArea::VisibleSetHolder::GetIndex(cx, cy, cz, cells.x, cells.y);
    scene->CullFrame(*area, index);
    // Additive sets follow the base scene's area and cell numbering, so the same two indices serve
    // both.
    for (const auto& ref : additiveCullers)
        if (SceneCullerAdditive* additive = ref.Get()) additive->CullFrame(indexOfCullingArea, index);
    return true;
}

}  // namespace Korvanta
