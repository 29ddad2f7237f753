#pragma once

#include "engine/Core/Rect.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

// The rectangle of an interface object, placed in its parent's rectangle: the anchors pick a
// point or a stretch of the parent (shares, 0..1 from its bottom-left corner), the pivot is the
// point of this rectangle that the anchored position places, and the size delta is the size
// beyond the anchors' stretch. Units are the canvas's: reference pixels on a screen canvas,
// metres on a world canvas. It keeps the object's Transform placed: a move of the Transform's
// local position by other code moves the anchored position with it; rotation and scale stay the
// Transform's own.
class RectTransform : public Component {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    const Vector2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& size);
    // The pivot's offset from the anchors' reference point (units); z is the local depth.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);
    // The lower-left and upper-right corners' offsets from their anchors (units).
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& offset);

    // Anchors to one edge of the parent, `inset` units in from it, `size` units along the axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Size along an axis with the anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's local space (the pivot at the origin), units.
    Rect GetRect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right. On a screen canvas the world
    // is the screen: pixels from its bottom-left corner.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The rectangle that the world corners span in x and y (screen pixels on a screen canvas).
    Rect WorldRect() const;
    // A world point (a screen point at z 0 on a screen canvas) in this rectangle's local space.
    Vector2 WorldToLocal(const Vector3& world) const;
    bool ContainsWorldPoint(const Vector3& world) const;

    RectTransform* ParentRect() const;
    static RectTransform* Of(const Transform* transform);

    // Places this object's Transform and every descendant's from their rectangles; the canvases
    // do it every frame before raycasts and drawing, setters do it at once for what they change.
    void ApplyHierarchy();
    // Places this object's Transform alone (its parent placed first).
    void Apply();

private:
    void ApplyWithChildren();
    Rect ParentRectOrEmpty() const;
    void AdoptTransformMoves();
    // Sets one of the rectangle's vectors and places this object and its descendants anew.
    void SetLayoutVector(Vector2& field, const Vector2& value);

    // Designer-set and run-time alike: what the properties above read.
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};       // units
    Vector3 _anchoredPosition;          // units
    // Run time: the local position last written, so another writer's move can be told apart.
    Vector3 _written;
    bool _hasWritten = false;
    // Run time: the parent's rectangle as last found, and which Transform it was found on.
    mutable Ref<RectTransform> _parentRect;
    mutable const Transform* _parentSeen = nullptr;
};

}  // namespace Engine
