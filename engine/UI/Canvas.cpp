/*
 * Finds root canvases, orders them for drawing and fits the screen ones to the window. FitToScreen
 * derives the scale factor from the screen size and writes it into the canvas's transform, and
 * PixelsPerUnit later reads that factor from the root. Root status is cached against the global
 * hierarchy version, while the registry filled by OnEnable and OnDisable decides which canvases
 * RootCanvases and Find can see.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Objects/EnabledRegistry.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Screen.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/UI/CanvasTree.h"
#include "engine/UI/CanvasUpdate.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
long long g_enableCounter = 0;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

float Canvas::ScaleFactorFor(const Vector2& screen, const Vector2& reference, float match) {
    const float refW = Finite(reference.x, 1920.0f) > 0 ? reference.x : 1920.0f;
    const float refH = Finite(reference.y, 1080.0f) > 0 ? reference.y : 1080.0f;
    // Blending in logarithms makes opposite ratios cancel out. A 3840x1080 screen for 1920x1080
    // gives w = 1 and h = 0, so a match of 0.5 yields 2^0.5, about 1.41. Counting a screen side
    // below 1 as 1 keeps the logarithm finite for a window of size 0.
    const float w = std::log2(std::max(1.0f, screen.x) / refW);
    const float h = std::log2(std::max(1.0f, screen.y) / refH);
    const float t = std::clamp(Finite(match, 0.5f), 0.0f, 1.0f);
    return std::exp2(w + (h - w) * t);
}

// Asks the root because FitToScreen skips nested canvases, whose own factor is therefore not kept
// up to date.
float Canvas::PixelsPerUnit() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return std::max(1.0f, Finite(root->worldPixelsPerUnit, 100.0f));
    return root->_scaleFactor;
}

// Constructor and destructor are defined here because the unique_ptr needs the complete
// CanvasTree, which the header only declares.
Canvas::Canvas() : _tree(std::make_unique<CanvasTree>()) {}
Canvas::~Canvas() = default;

bool Canvas::IsRootCanvas() const {
    // Asked by every walk of every frame; only a change of some hierarchy can change the answer.
    const std::uint64_t version = Transform::HierarchyVersion();
    if (version == _rootVersion) return _isRoot;
    _isRoot = true;
    for (const Transform* p = GetTransform()->Parent(); p && _isRoot; p = p->Parent())
        if (p->GetSceneObject()->GetComponent<Canvas>()) _isRoot = false;
    _rootVersion = version;
    return _isRoot;
}

CanvasTree& Canvas::Tree() { return *_tree; }

// Walks all the way up and keeps the last canvas met, so the outermost one wins over those
// between.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const Transform* p = GetTransform()->Parent(); p; p = p->Parent())
        if (Canvas* c = p->GetSceneObject()->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::GetRectTransform() {
    RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt : GetSceneObject()->AddComponent<RectTransform>();
}

void Canvas::Awake() { GetRectTransform(); }

void Canvas::OnEnable() {
    // A canvas that is enabled again gets a new, higher number and so moves behind others of equal
    // sorting order.
    _enableOrder = ++g_enableCounter;
    EnabledRegistry<Canvas>::Add(this);
}

void Canvas::OnDisable() { EnabledRegistry<Canvas>::Remove(this); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : EnabledRegistry<Canvas>::All())
        if (c->IsRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode == RenderMode::WorldSpace, bWorld = b->renderMode == RenderMode::WorldSpace;
        // Screen canvases come before world canvases whatever their sorting orders are; the order
        // counts only within each group.
        if (aWorld != bWorld) return bWorld;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->_enableOrder < b->_enableOrder;
    });
    return roots;
}

void Canvas::ForceUpdateCanvases() { CanvasUpdate::LayoutAll(); }

// The first match in RootCanvases order wins. For "Garage/PlayButton", a canvas named Garage is
// searched for PlayButton first; if that fails, the full path is tried below the same canvas
// before the next one.
SceneObject* Canvas::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Canvas* c : RootCanvases()) {
        Transform* t = c->GetTransform();
        if (t->GetSceneObject()->GetName() == first) {
            if (slash == std::string_view::npos) return t->GetSceneObject();
            if (Transform* found = t->Find(path.substr(slash + 1))) return found->GetSceneObject();
        }
        if (Transform* found = t->Find(path)) return found->GetSceneObject();
    }
    return nullptr;
}

void Canvas::FitToScreen() {
    // Nested canvases follow their root, and world canvases keep the transform they were given.
    if (renderMode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    _scaleFactor = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
    RectTransform* rt = GetRectTransform();
    Transform* t = GetTransform();
    const Vector3 scale{_scaleFactor, _scaleFactor, 1.0f};
    // This and the checks below call a setter only when the value differs, so a fitted canvas is
    // left untouched while the screen keeps its size.
    if (!(t->LocalScale() == scale) || t->LocalRotation() != Quaternion::identity()) {
        t->SetLocalRotation(Quaternion::identity());
        t->SetLocalScale(scale);
    }
    // On a 3840x2160 screen with a factor of 2 the canvas is 1920x1080 units, which the scale
    // brings back to the full screen.
    const Vector2 size = screen / _scaleFactor;
    if (rt->AnchorMin() != Vector2::zero() || rt->AnchorMax() != Vector2::zero()) rt->SetAnchors(Vector2::zero(), Vector2::zero());
    if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
    // With the pivot in the middle, half the screen as position puts the canvas's bottom-left
    // corner at the origin.
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (!(rt->AnchoredPosition3D() == centre)) rt->SetAnchoredPosition3D(centre);
}

// Created on first request; a caller that copies the pointer keeps the list alive beyond the
// canvas.
const std::shared_ptr<UIDrawList>& Canvas::DrawList() {
    if (!_drawList) _drawList = std::make_shared<UIDrawList>();
    return _drawList;
}

}  // namespace Engine
