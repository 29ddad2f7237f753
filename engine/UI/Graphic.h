#pragma once

#include <memory>
#include <utility>

#include "engine/Core/Color.h"
#include "engine/Core/Rect.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/UIMesh.h"

namespace Engine {

class Canvas;
class RectTransform;
class Texture;

// Something an interface draws in its object's rectangle. Its quads are made again only when
// something they depend on changed (SetVerticesDirty, the rectangle's size, the canvas's pixel
// scale); headless they are never made. Enabled and with raycastTarget set it catches the pointer
// over its rectangle, even where it draws nothing.
class Graphic : public Component {
public:
    // Designer-set.
    bool raycastTarget = true;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    // The selectable's transition colour, multiplied over GetColor() when drawn (run time).
    const Color& TintColor() const { return _tint; }
    void SetTintColor(const Color& tint) { _tint = tint; }

    // Hooks of the geometry: a derived graphic that draws nothing may refuse them.
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void SetAllDirty();
    bool VerticesDirty() const { return _verticesDirty; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object; null when there is none.
    Canvas* GetCanvas() const;
    // The colour it shows with: colour x tint, alpha times the canvas groups above.
    Color DrawnColor() const;

    // Whether the pointer at a world point (screen pixels on a screen canvas) hits it: enabled on
    // an active object, a raycast target, inside its rectangle.
    virtual bool Raycast(const Vector3& worldPoint) const;

    // Makes the quads again when dirty or when the rectangle or the pixel scale changed; answers
    // the current quads, in the rectangle's local space.
    const UIMesh& UpdateGeometry(float pixelsPerUnit);
    const UIMesh& Mesh() const { return _mesh; }
    int GeometryBuilds() const { return _builds; }  // run time: how often the quads were made

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Sets `field` to `value`, marking the quads dirty, when that changes it; true when it did.
    template <class T, class V>
    bool SetVertexField(T& field, V&& value) {
        if (value == field) return false;
        field = std::forward<V>(value);
        SetVerticesDirty();
        return true;
    }

    // Fills `mesh` with the quads of this graphic for its rectangle `rect`; `pixelsPerUnit` is the
    // screen pixels one unit covers. The base fills the rectangle with the colour.
    virtual void OnPopulateMesh(UIMesh& mesh, const Rect& rect, float pixelsPerUnit);

private:
    Color _color = Color::white();
    Color _tint = Color::white();
    UIMesh _mesh;
    mutable Ref<RectTransform> _rect;  // found on first use
    bool _verticesDirty = true;
    Rect _builtRect;
    float _builtPixelsPerUnit = 0;
    int _builds = 0;
};

}  // namespace Engine
