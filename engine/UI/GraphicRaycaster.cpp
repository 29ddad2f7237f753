/*
 * Finds the graphics under a screen point by walking each overlay canvas's flattened tree. The
 * walk visits nodes in drawing order and carries down what the ancestors impose: blocked pointers
 * and a clip rectangle. Each canvas's hits are then reversed, and canvases are taken last to
 * first, so the front of the result is the topmost graphic.
 */
#include "engine/UI/GraphicRaycaster.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasTree.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectMask2D.h"

namespace Engine {

namespace {

// Passed by value, so what a node changes reaches its descendants but not its siblings.
struct WalkState {
    bool blocked = false;  // a canvas group above lets pointers through
    bool clipped = false;
    Rect clip;
};

// Collects the hit graphics of one canvas in drawing order.
void Collect(const std::vector<CanvasTree::Node>& nodes, int i, const Vector3& point, WalkState state, std::vector<Graphic*>& hits) {
    const CanvasTree::Node& n = nodes[static_cast<size_t>(i)];
    const SceneObject* o = n.object.Get();
    if (!o || !o->ActiveSelf()) return;
    if (const Canvas* nested = n.nested.Get(); nested && !nested->Enabled()) return;
    // A group that ignores its parents first drops their block, then applies its own setting.
    for (const Ref<CanvasGroup>& r : n.groups)
        if (const CanvasGroup* g = r.Get(); g && g->Enabled()) state.blocked = (g->ignoreParentGroups ? false : state.blocked) || !g->blocksRaycasts;
    if (!state.blocked && (!state.clipped || state.clip.Contains({point.x, point.y})))
        for (const Ref<Graphic>& r : n.graphics)
            if (Graphic* g = r.Get(); g && g->Raycast(point)) hits.push_back(g);
    // Applied after the node's own graphics were tested, so a mask clips only its descendants;
    // nested masks narrow to their intersection.
    if (const RectMask2D* mask = n.mask.Get(); mask && mask->Enabled()) {
        const Rect r = mask->WorldClipRect();
        state.clip = state.clipped ? Rect::Intersection(state.clip, r) : r;
        state.clipped = true;
    }
    // `end` is the index just past a node's subtree, so each step jumps to the next sibling.
    for (int child = i + 1; child < n.end; child = nodes[static_cast<size_t>(child)].end) Collect(nodes, child, point, state, hits);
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
        Collect((*it)->Tree().Nodes(**it), 0, point, WalkState{}, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

Graphic* GraphicRaycaster::Raycast(const Vector2& screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace Engine
