#include "engine/UI/CanvasUpdate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/AlphaTexture.h"
#include "engine/Rendering/RenderBackend.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Rendering/UIRenderQueue.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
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

bool HasEnabledLayoutController(const SceneObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (c->Enabled() && (dynamic_cast<LayoutGroup*>(c) || dynamic_cast<ContentSizeFitter*>(c))) return true;
    }
    return false;
}

bool HasEnabledGroup(const SceneObject& o) {
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
        if (g->Enabled()) return true;
    return false;
}

// The topmost objects with an enabled layout controller: a group's children are rebuilt with it.
void LayoutRoots(const SceneObject& o, bool parentIsGroup) {
    if (!o.ActiveInHierarchy()) return;
    if (!parentIsGroup && HasEnabledLayoutController(o)) {
        if (RectTransform* rt = o.GetComponent<RectTransform>()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
            return;
        }
    }
    const bool isGroup = HasEnabledGroup(o);
    for (Transform* child : o.GetTransform()->Children()) LayoutRoots(*child->GetSceneObject(), isGroup);
}

struct DrawState {
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
};

class ListBuilder {
public:
    ListBuilder(UIDrawList& list, const Canvas& root, float pixelsPerUnit)
        : _list(list), _root(root), _pixelsPerUnit(pixelsPerUnit), _screen(list.space == UIDrawList::Space::Screen) {}

    void Visit(const SceneObject& o, DrawState state) {
        if (!o.ActiveSelf()) return;
        if (const Canvas* nested = o.GetComponent<Canvas>(); nested && nested != &_root && !nested->Enabled()) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
            if (g->Enabled())
                state.alpha = (g->ignoreParentGroups ? 1.0f : state.alpha) * (std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f);
        for (Graphic* g : o.GetComponents<Graphic>())
            if (g->Enabled()) Add(*g, state);
        if (const RectMask2D* mask = o.GetComponent<RectMask2D>(); mask && mask->Enabled() && _screen) {
            const Rect r = mask->WorldClipRect();
            state.clip = state.clipped ? Rect::Intersection(state.clip, r) : r;
            state.clipped = true;
        }
        for (Transform* child : o.GetTransform()->Children()) Visit(*child->GetSceneObject(), state);
    }

private:
    void Add(Graphic& graphic, const DrawState& state) {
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
            const bool snap = _screen && std::dynamic_pointer_cast<AlphaTexture>(run.texture) != nullptr;
            for (int v = run.firstVertex; v + 3 < run.firstVertex + run.vertexCount; v += 4) {
                UIDrawList::Vertex quad[4];
                Vector3 p[4];
                for (int k = 0; k < 4; ++k) p[k] = toWorld.MultiplyPoint3x4(vertices[static_cast<size_t>(v + k)].position);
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

    UIDrawList& _list;
    const Canvas& _root;
    float _pixelsPerUnit;
    bool _screen;
};

}  // namespace

void CanvasUpdate::LayoutAll() {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->FitToScreen();
        RectTransform* rt = canvas->GetRectTransform();
        rt->ApplyHierarchy();
        LayoutRoots(*canvas->GetSceneObject(), false);
    }
}

const UIDrawList& CanvasUpdate::BuildDrawList(Canvas& canvas) {
    UIDrawList& list = *canvas.DrawList();
    list.Clear();
    list.space = canvas.renderMode == RenderMode::WorldSpace ? UIDrawList::Space::World : UIDrawList::Space::Screen;
    list.sortingOrder = canvas.sortingOrder;
    list.layer = canvas.GetSceneObject()->Layer();
    ListBuilder(list, canvas, canvas.PixelsPerUnit()).Visit(*canvas.GetSceneObject(), DrawState{});
    return list;
}

void CanvasUpdate::PrepareFrame() {
    LayoutAll();
    UIRenderQueue::Clear();
    if (!RenderBackend::Current().DrawsPixels()) return;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        BuildDrawList(*canvas);
        UIRenderQueue::Submit(canvas->DrawList());
    }
}

}  // namespace Engine
