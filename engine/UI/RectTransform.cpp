/*
 * Turns anchors, pivot, size delta and anchored position into the Transform's local position, and
 * reads the resulting rectangle back in local and world space. A rectangle's size is never stored:
 * it is worked out on demand from its parent's, up the chain. The local position last placed is
 * remembered, and any difference from it counts as a move by other code. Setters first take over
 * such a move, then change their fields, then place this object and, where its size or pivot may
 * change, the rectangles below.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>

#include "engine/Objects/SceneObject.h"

namespace Engine {

namespace {

// Compares exactly, so even a tiny outside move is noticed.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Calls `visit` for the nearest rectangles below `t`, looking through objects without one.
template <class F>
void ForChildRects(const Transform& t, F&& visit) {
    // The walk stops at each rectangle it finds; going deeper is left to the visitor, as
    // ApplyWithChildren does.
    for (Transform* child : t.Children()) {
        if (RectTransform* rt = RectTransform::Of(child)) visit(*rt);
        else ForChildRects(*child, visit);
    }
}

}  // namespace

RectTransform* RectTransform::Of(const Transform* transform) {
    return transform ? transform->GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    // Every rectangle asks for its parent's many times a frame; the answer changes only with the
    // parent or its components.
    const Transform* parent = GetTransform()->Parent();
    // An empty cache falls through to a new lookup even under the same parent, so a RectTransform
    // added to that parent later is still found.
    if (parent == _parentSeen)
        if (RectTransform* cached = _parentRect.Get()) return cached;
    _parentSeen = parent;
    _parentRect = Of(parent);
    return _parentRect.Get();
}

Rect RectTransform::ParentRectOrEmpty() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect();
}

Vector3 RectTransform::AnchoredPosition3D() const {
    if (!_hasWritten) return _anchoredPosition;
    // Whoever moved the Transform since it was last placed moved the anchored position too.
    const Vector3& local = GetTransform()->LocalPosition();
    // With 3 anchored, 10 last written and the Transform now at 15, this reads 8. Nothing is
    // stored here; AdoptTransformMoves does that.
    return _anchoredPosition + (local - _written);
}

Vector2 RectTransform::AnchoredPosition() const { return Vector2(AnchoredPosition3D()); }

// Folds an outside move into the anchored position and marks it as seen, so a second call adds
// nothing. Setters that assign the anchored position need it first: otherwise Apply would add the
// old move on top of the new value.
void RectTransform::AdoptTransformMoves() {
    if (!_hasWritten) return;
    const Vector3& local = GetTransform()->LocalPosition();
    if (Same(local, _written)) return;
    _anchoredPosition += local - _written;
    _written = local;
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRectOrEmpty();
    // Without a parent rectangle the stretch is zero and the size delta is the whole size. In a
    // parent 800 wide, anchors 0 to 1 with a size delta of -20 give a width of 780; a pivot of 0.5
    // then puts the left edge at -390.
    const Vector2 stretch = Vector2::Scale(_anchorMax - _anchorMin, parent.Size());
    const Vector2 size = stretch + _sizeDelta;
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

void RectTransform::Apply() {
    AdoptTransformMoves();
    const Rect parent = ParentRectOrEmpty();
    // The parent's rectangle has its own pivot at the origin, so the anchors are measured from its
    // lower-left corner. For a parent 200 wide with pivot 0.5, anchors 0 to 1 span -100 to 100; a
    // pivot of 0.25 here makes the reference -50, to which the anchored position is added.
    const Vector2 min = parent.Position() + Vector2::Scale(_anchorMin, parent.Size());
    const Vector2 max = parent.Position() + Vector2::Scale(_anchorMax, parent.Size());
    const Vector2 reference = min + Vector2::Scale(max - min, _pivot);
    const Vector3 local{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, _anchoredPosition.z};
    Transform* t = GetTransform();
    // The first placement replaces whatever local position the Transform had; only later
    // differences are adopted as moves.
    if (!_hasWritten || !Same(local, t->LocalPosition())) t->SetLocalPosition(local);
    _written = local;
    _hasWritten = true;
}

// Children depend on this rectangle's size and pivot but not on where it lies, which is why the
// anchored position setters call Apply alone.
void RectTransform::ApplyWithChildren() {
    Apply();
    ForChildRects(*GetTransform(), [](RectTransform& child) { child.ApplyWithChildren(); });
}

void RectTransform::ApplyHierarchy() { ApplyWithChildren(); }

void RectTransform::SetLayoutVector(Vector2& field, const Vector2& value) {
    AdoptTransformMoves();
    field = value;
    ApplyWithChildren();
}

void RectTransform::SetAnchorMin(const Vector2& anchor) { SetLayoutVector(_anchorMin, anchor); }

void RectTransform::SetAnchorMax(const Vector2& anchor) { SetLayoutVector(_anchorMax, anchor); }

// Both anchors change before anything is placed, so no descendant is laid out with one new anchor
// and one old.
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    AdoptTransformMoves();
    _anchorMin = min;
    _anchorMax = max;
    ApplyWithChildren();
}

void RectTransform::SetPivot(const Vector2& pivot) { SetLayoutVector(_pivot, pivot); }

void RectTransform::SetSizeDelta(const Vector2& size) { SetLayoutVector(_sizeDelta, size); }

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    AdoptTransformMoves();
    _anchoredPosition.x = position.x;
    _anchoredPosition.y = position.y;
    Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    AdoptTransformMoves();
    _anchoredPosition = position;
    Apply();
}

// With 10 anchored, a size delta of 100 and pivot 0.5, the offsets are -40 and 60.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(const Vector2& offset) {
    // Moves the lower-left corner and keeps the other offset. From offsets -40 and 60, setting -20
    // is a change of 20: the size delta drops from 100 to 80 and the anchored position goes from
    // 10 to 20, so the upper offset stays 60.
    const Vector2 change = offset - OffsetMin();
    AdoptTransformMoves();
    _sizeDelta -= change;
    _anchoredPosition.x += change.x * (1.0f - _pivot.x);
    _anchoredPosition.y += change.y * (1.0f - _pivot.y);
    ApplyWithChildren();
}

void RectTransform::SetOffsetMax(const Vector2& offset) {
    // The mirror case: growth is shared by the pivot so that the lower-left offset stays put.
    const Vector2 change = offset - OffsetMax();
    AdoptTransformMoves();
    _sizeDelta += change;
    _anchoredPosition.x += change.x * _pivot.x;
    _anchoredPosition.y += change.y * _pivot.y;
    ApplyWithChildren();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AdoptTransformMoves();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The pivot is placed so that the near edge lands on the inset. At the right edge, inset 10,
    // size 100 and pivot 0.5 give -60, and half the size further right is -10.
    const float position = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    if (axis == 0) _anchoredPosition.x = position;
    else _anchoredPosition.y = position;
    ApplyWithChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    AdoptTransformMoves();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentRectOrEmpty();
    // Takes off what the anchors already stretch: for 300 units in a parent 800 wide with anchors
    // 0.25 to 0.75, the stretch is 400 and the size delta -100. The size holds until the parent's
    // changes.
    _sizeDelta[i] = size - parent.Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    ApplyWithChildren();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = GetRect();
    const Transform* t = GetTransform();
    corners[0] = t->TransformPoint({r.XMin(), r.YMin(), 0});
    corners[1] = t->TransformPoint({r.XMin(), r.YMax(), 0});
    corners[2] = t->TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = t->TransformPoint({r.XMax(), r.YMin(), 0});
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // A rotated rectangle gets a box larger than itself: a square of side 100 turned by 45 degrees
    // spans about 141.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::WorldToLocal(const Vector3& world) const { return Vector2(GetTransform()->InverseTransformPoint(world)); }

bool RectTransform::ContainsWorldPoint(const Vector3& world) const {
    // Testing in local space follows the rectangle's rotation and scale, where WorldRect would
    // also take in the empty corners of its box.
    const Vector2 local = WorldToLocal(world);
    const Rect r = GetRect();
    // Both edges count, so a point on the line between two touching rectangles still hits one.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace Engine
