/*
 * Keeps a graphic's quads and rebuilds them only when they are out of date. Setters mark them
 * dirty, and the next UpdateGeometry has OnPopulateMesh refill the mesh, then records the
 * rectangle and pixel scale it was built for. The tint and the canvas groups' alpha are applied in
 * DrawnColor instead, so changing them costs no rebuild.
 */
#include "engine/UI/Graphic.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

void Graphic::SetColor(const Color& color) { SetVertexField(_color, color); }

void Graphic::SetVerticesDirty() { _verticesDirty = true; }
void Graphic::SetMaterialDirty() {}

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

RectTransform* Graphic::GetRectTransform() const {
    if (RectTransform* rt = _rect.Get()) return rt;
    _rect = GetComponent<RectTransform>();
    return _rect.Get();
}

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(true); }

Color Graphic::DrawnColor() const {
    Color c = _color * _tint;
    c.a *= CanvasGroup::AlphaFor(*GetSceneObject());
    return c;
}

// Tests the rectangle alone, never the mesh or the colour, so a fully transparent graphic, or one
// whose quads were never made, still catches the pointer.
bool Graphic::Raycast(const Vector3& worldPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    const RectTransform* rt = GetRectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

const UIMesh& Graphic::UpdateGeometry(float pixelsPerUnit) {
    const RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect();
    if (_verticesDirty || rect != _builtRect || pixelsPerUnit != _builtPixelsPerUnit) {
        _mesh.Clear();
        OnPopulateMesh(_mesh, rect, pixelsPerUnit);
        _builtRect = rect;
        _builtPixelsPerUnit = pixelsPerUnit;
        _verticesDirty = false;
        ++_builds;
    }
    return _mesh;
}

void Graphic::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) { mesh.AddQuad(rect, Rect(0, 0, 1, 1), _color, nullptr); }

void Graphic::OnEnable() { SetAllDirty(); }
void Graphic::OnDisable() {}

}  // namespace Engine
