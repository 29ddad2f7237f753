/*
 * Registers two frame hooks, one that feeds device input to the event system and one that lays out
 * and draws the root canvases. Layout and drawing both recurse over the canvas's cached node list,
 * skipping inactive branches by their end index. PrepareFrame runs layout first because drawing
 * culls and clips by the resulting rectangles, then fills each canvas's own draw list and submits
 * it.
 */
#include "engine/UI/CanvasUpdate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Rendering/UIRenderQueue.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasTree.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

// Pointers are handled after the fixed steps and before Update; drawing is prepared after
// LateUpdate, ahead of the cameras.
const int g_pointerHook = FrameLoop::AddHook(FrameStage::PreUpdate, 100, [] { EventSystem::ProcessDevices(); }, "UI pointers");
const int g_drawHook = FrameLoop::AddHook(FrameStage::PreRender, 0, [] { CanvasUpdate::PrepareFrame(); }, "UI layout and drawing");

using Nodes = std::vector<CanvasTree::Node>;

bool HasEnabledLayoutController(const SceneObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c->Enabled() && (dynamic_cast<LayoutGroup*>(c) || dynamic_cast<ContentSizeFitter*>(c))) return true;
    }
    return false;
}

bool HasEnabledGroup(const SceneObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (Component* c = o.GetComponentAt(i); c->Enabled() && dynamic_cast<LayoutGroup*>(c)) return true;
    return false;
}

// Rebuilds the topmost objects with an enabled layout controller: a group's children go with it.
void LayoutRoots(const Nodes& nodes, int i, bool parentIsGroup) {
    const CanvasTree::Node& n = nodes[static_cast<size_t>(i)];
    const SceneObject* o = n.object.Get();
    if (!o || !o->ActiveSelf()) return;
    // The cached flag is only a cheap filter that also covers disabled controllers, so the
    // components are asked again for their current state.
    if (!parentIsGroup && n.layoutController && HasEnabledLayoutController(*o)) {
        if (RectTransform* rt = n.rect.Get()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            return;
        }
    }
    // An enabled group gets this far only if its object has no RectTransform or its parent already
    // counted as a group; otherwise the rebuild above has returned.
    const bool isGroup = n.layoutGroup && HasEnabledGroup(*o);
    // Jumping to each child's end visits direct children only: with children at 1 (end 4) and 4
    // (end 6), the loop takes 1, then 4, and stops at 6.
    for (int child = i + 1; child < n.end; child = nodes[static_cast<size_t>(child)].end) LayoutRoots(nodes, child, isGroup);
}

// What a node inherits from its ancestors. It is passed by value, so a branch's changes do not
// reach its siblings; clip has meaning only while clipped is true.
struct DrawState {
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
};

class ListBuilder {
public:
    ListBuilder(UIDrawList& list, const Nodes& nodes, float pixelsPerUnit)
        : _list(list), _nodes(nodes), _pixelsPerUnit(pixelsPerUnit), _screen(list.space == UIDrawList::Space::Screen) {}

    void Visit(int i, DrawState state) {
        const CanvasTree::Node& n = _nodes[static_cast<size_t>(i)];
        const SceneObject* o = n.object.Get();
        if (!o || !o->ActiveSelf()) return;
        // A disabled nested canvas hides its own graphics and its whole branch.
        if (const Canvas* nested = n.nested.Get(); nested && !nested->Enabled()) return;
        // A group that ignores its parents restarts from 1: with 0.5 inherited and 0.8 of its own,
        // the result is 0.8 instead of 0.4.
        for (const Ref<CanvasGroup>& r : n.groups)
            if (const CanvasGroup* g = r.Get(); g && g->Enabled())
                state.alpha = (g->ignoreParentGroups ? 1.0f : state.alpha) * g->ClampedAlpha();
        for (const Ref<Graphic>& r : n.graphics)
            if (Graphic* g = r.Get(); g && g->Enabled()) Add(*g, state);
        // Taken after this object's own graphics were added, so a mask clips only its descendants.
        // Nested masks narrow the clip to their intersection, and world-space lists ignore masks.
        if (const RectMask2D* mask = n.mask.Get(); mask && mask->Enabled() && _screen) {
            const Rect r = mask->WorldClipRect();
            state.clip = state.clipped ? Rect::Intersection(state.clip, r) : r;
            state.clipped = true;
        }
        for (int child = i + 1; child < n.end; child = _nodes[static_cast<size_t>(child)].end) Visit(child, state);
    }

private:
    void Add(Graphic& graphic, const DrawState& state) {
        // The cheap rejections come before UpdateGeometry, so invisible or fully clipped graphics
        // cost no mesh work.
        if (state.alpha <= 0) return;
        const RectTransform* rt = graphic.GetRectTransform();
        if (!rt) return;
        if (state.clipped && !rt->WorldRect().Overlaps(state.clip)) return;
        const UIMesh& mesh = graphic.UpdateGeometry(_pixelsPerUnit);
        Color tint = graphic.TintColor();
        tint.a *= state.alpha;
        const Matrix4x4& toWorld = graphic.GetTransform()->LocalToWorldMatrix();
        const auto& vertices = mesh.Vertices();
        for (const UIMesh::Run& run : mesh.Runs()) {
            // Glyphs land on whole pixels so a strike drawn at its own size stays sharp.
            const bool snap = _screen && run.coverage;
            // Every four vertices make one quad, and an incomplete tail is dropped: a run of 10
            // starting at 0 yields quads at 0 and 4 only.
            for (int v = run.firstVertex; v + 3 < run.firstVertex + run.vertexCount; v += 4) {
                UIDrawList::Vertex quad[4];
                Vector3 p[4];
                for (int k = 0; k < 4; ++k) p[k] = toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(v + k)].position);
                // Only quads whose edges still line up with the axes are snapped. One shift moves
                // all four corners, so the size is kept: a corner at (10.3, 20.6) moves by (-0.3,
                // 0.4).
                if (snap && p[0].x == p[1].x && p[0].y == p[3].y) {
                    const Vector3 shift{std::round(p[0].x) - p[0].x, std::round(p[0].y) - p[0].y, 0};
                    for (Vector3& q : p) q += shift;
                }
                for (int k = 0; k < 4; ++k) {
                    const UIMesh::Vertex& src = vertices[static_cast<size_t>(v + k)];
                    quad[k] = UIDrawList::MakeVertex(p[k], src.uv, src.color * tint);
                }
                _list.AddQuad(quad, run.texture, state.clipped ? &state.clip : nullptr);
            }
        }
    }

    // Held by reference, so the list and the nodes must outlive the builder, and the tree must not
    // be rebuilt during a walk.
    UIDrawList& _list;
    const Nodes& _nodes;
    float _pixelsPerUnit;
    bool _screen;
};

}  // namespace

void CanvasUpdate::LayoutAll() {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->FitToScreen();
        canvas->GetRectTransform();
        const Nodes& nodes = canvas->Tree().Nodes(*canvas);
        // Parents precede children in the list, so each rectangle is applied after those above it;
        // layout controllers then adjust the placed rectangles.
        for (const CanvasTree::Node& n : nodes)
            if (RectTransform* rt = n.rect.Get()) rt->Apply();
        LayoutRoots(nodes, 0, false);
    }
}

const UIDrawList& CanvasUpdate::BuildDrawList(Canvas& canvas) {
    UIDrawList& list = *canvas.DrawList();
    // The canvas's own list is reused, so the returned contents last only until the next build.
    list.Clear();
    list.space = canvas.renderMode == RenderMode::WorldSpace ? UIDrawList::Space::World : UIDrawList::Space::Screen;
    list.sortingOrder = canvas.sortingOrder;
    list.layer = canvas.GetSceneObject()->Layer();
    ListBuilder(list, canvas.Tree().Nodes(canvas), canvas.PixelsPerUnit()).Visit(0, DrawState{});
    return list;
}

void CanvasUpdate::PrepareFrame() {
    LayoutAll();
    // Cleared before the backend check, so no earlier submissions linger when nothing is drawn.
    UIRenderQueue::Clear();
    if (!RenderBackend::Current().DrawsPixels()) return;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        BuildDrawList(*canvas);
        UIRenderQueue::Submit(canvas->DrawList());
    }
}

}  // namespace Engine
