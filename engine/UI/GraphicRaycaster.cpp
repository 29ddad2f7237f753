#include "engine/UI/GraphicRaycaster.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectMask2D.h"

namespace Engine {

namespace {

struct WalkState {
    bool blocked = false;  // a canvas group above lets pointers through
    bool clipped = false;
    Rect clip;
};

// Collects the hit graphics of one canvas in drawing order.
void Collect(const SceneObject& o, const Canvas& root, const Vector3& point, WalkState state, std::vector<Graphic*>& hits) {
    if (!o.ActiveSelf()) return;
    if (const Canvas* nested = o.GetComponent<Canvas>(); nested && nested != &root && !nested->Enabled()) return;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        state.blocked = (g->ignoreParentGroups ? false : state.blocked) || !g->blocksRaycasts;
    }
    if (!state.blocked && (!state.clipped || state.clip.Contains({point.x, point.y})))
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->Raycast(point)) hits.push_back(g);
    if (const RectMask2D* mask = o.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
        const Rect r = mask->WorldClipRect();
        state.clip = state.clipped ? Rect::Intersection(state.clip, r) : r;
        state.clipped = true;
    }
    for (Transform* child : o.GetTransform()->Children()) Collect(*child->GetSceneObject(), root, point, state, hits);
}

}  // namespace

std::vector<Graphic*> GraphicRaycaster::RaycastAll(const Vector2& screenPoint) {
    Canvas::ForceUpdateCanvases();
    std::vector<Graphic*> all;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases();
    const Vector3 point{screenPoint.x, screenPoint.y, 0};
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if ((*it)->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        std::vector<Graphic*> hits;
        Collect(*(*it)->GetSceneObject(), **it, point, WalkState{}, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

Graphic* GraphicRaycaster::Raycast(const Vector2& screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace Engine
