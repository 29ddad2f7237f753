/*
 * Scrolls by writing the content's anchored position: from the pointer during a drag, by spring or
 * glide after it. The view's and content's bounds are kept in the view's local space, and
 * CalculateOffset and the normalised positions are worked out from them, so UpdateBounds must run
 * first whenever something may have moved. During a drag LateUpdate tracks the speed that the
 * content later glides on with. It also compares position and bounds with the last frame's to
 * decide whether to report a change.
 */
#include "engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {

// How far an elastic content follows a pull beyond the edge: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would cause a division by zero below.
    if (viewSize <= 0) return 0;
    // The result nears the view's size but never reaches it: a pull of 100 over a view of 200
    // gives about 43, with the sign of the pull.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

Vector2 LocalOf(const RectTransform& rect, const Vector2& screen) { return rect.WorldToLocal({screen.x, screen.y, 0}); }

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = ViewRect();
    const RectTransform* c = content.Get();
    if (!view) return;
    _viewBounds = view->GetRect();
    if (!c) {
        // With an empty box at the view's centre there is nothing to scroll, and the normalised
        // position reads 0.
        _contentBounds = Rect(_viewBounds.Center(), Vector2::zero());
        return;
    }
    Vector3 corners[4];
    // Going through world corners counts the content's own scale and rotation; the box around them
    // is what scrolls.
    c->GetWorldCorners(corners);
    Vector2 lo = view->WorldToLocal(corners[0]), hi = lo;
    for (const Vector3& w : corners) {
        const Vector2 p = view->WorldToLocal(w);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    // Content smaller than the view counts as the view's size, kept where its pivot puts it.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vector2 excess = _viewBounds.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] <= 0) continue;
        // Example: a view from -100 to 100 and content 50 high with pivot 1, lying from 50 to 100.
        // The excess is 150, so the centre moves from 75 to 0 and the size becomes 200. The bounds
        // then match the view, and no correction pulls at content that rests at the top.
        centre[axis] -= excess[axis] * (c->Pivot()[axis] - 0.5f);
        size[axis] = _viewBounds.Size()[axis];
    }
    _contentBounds = Rect(centre - size * 0.5f, size);
}

// Gives the shift that would bring the content back to the view's edge if it first moved by delta,
// or zero while it still covers the view. With the view from 0 to 200 and content from 0 to 500, a
// delta of 30 opens a gap on the left and gives -30; a delta of -320 puts the right end at 180 and
// gives 20. Gaps up to 0.001 are ignored, so rounding does not start a correction.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = _contentBounds.Min() + delta, max = _contentBounds.Max() + delta;
    if (horizontal) {
        const float minOffset = _viewBounds.XMin() - min.x, maxOffset = _viewBounds.XMax() - max.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = _viewBounds.YMin() - min.y, maxOffset = _viewBounds.YMax() - max.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    // An axis switched off keeps its present value, whatever the drag or glide asked for.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x == current.x && position.y == current.y) return;
    c->SetAnchoredPosition(position);
    // Keeps the bounds in step with the new position for whatever reads them next in the same
    // frame.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From where the press went down, so the threshold's pixels are not lost.
    _pointerStartLocal = LocalOf(*ViewRect(), eventData.pressPosition);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    const Vector2 pointerDelta = LocalOf(*ViewRect(), eventData.position) - _pointerStartLocal;
    // Counted from the start of the drag, not added up event by event, so a pointer that returns
    // from beyond an edge brings the content back to the same place.
    Vector2 position = _contentStartPosition + pointerDelta;
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position, not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has just put the content at the edge; the damped part of the pull is given back.
    // Pulled 100 beyond the left edge of a view 200 wide, the offset is -100 and the content ends
    // about 43 past the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // The speed is left alone, so LateUpdate carries on with it.
    _dragging = false;
}

// Clears drag and speed, so enabling it again does not resume an old movement.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!_dragging && dt > 0 && (offset != Vector2::zero() || _velocity != Vector2::zero())) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                // Springs back to the edge over about `elasticity` seconds.
                float speed = _velocity[axis];
                // Position plus offset is the edge, so each frame aims at it anew from the current
                // speed.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   std::max(elasticity, 0.001f), Mathf::Infinity, dt);
                // Speeds below one unit per second are dropped, so the movement comes to an end.
                if (std::fabs(speed) < 1) speed = 0;
                _velocity[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the frame's time makes the decay independent of frame rate:
                // at 0.135, a speed of 1000 is about 367 after half a second, in one step or in
                // thirty.
                _velocity[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::fabs(_velocity[axis]) < 1) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        // The glide may have stepped past an edge. The bounds still show the content before the
        // step, so the step is the delta.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        // Needs last frame's position, so it must come before that is overwritten below. The speed
        // is blended in, a fifth of the way at 0.02 seconds a frame, and a pointer held still lets
        // it fade before release.
        const Vector2 newVelocity = (c->AnchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10);
    }
    const Vector2 position = c->AnchoredPosition();
    if (!_hasPrevious || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds || position != _prevPosition) {
        const bool first = !_hasPrevious;
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _prevPosition = position;
        _hasPrevious = true;
        // The first pass only records a starting point. Later the new values are stored before
        // listeners run, so content moved by a listener counts as a change next frame.
        if (!first) onValueChanged.Invoke(this, NormalizedPosition());
    }
}

float ScrollRect::NormalizedPosition(int axis) {
    Canvas::ForceUpdateCanvases();
    UpdateBounds();
    const float contentSize = _contentBounds.Size()[axis], viewSize = _viewBounds.Size()[axis];
    const float contentMin = _contentBounds.Min()[axis], viewMin = _viewBounds.Min()[axis];
    // Bounds padded to the view's size end up here, which avoids dividing by zero; the answer is
    // then just one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.0f : 0.0f;
    // With the view from 0 to 200 and content from -150 to 350, 150 of the 300 hidden units lie
    // below the view's start: 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    // An infinite or NaN value would otherwise end up in the content's position.
    if (!c || !std::isfinite(value)) return;
    Canvas::ForceUpdateCanvases();
    UpdateBounds();
    const float hiddenLength = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    // The inverse of the getter: 0.5 with 300 hidden units puts the content's start 150 before the
    // view's. The value is not limited to 0..1.
    const float contentMinPosition = _viewBounds.Min()[axis] - value * hiddenLength;
    Vector2 anchored = c->AnchoredPosition();
    const float target = anchored[axis] + contentMinPosition - _contentBounds.Min()[axis];
    if (std::fabs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        // Written directly, not through SetContentAnchoredPosition, so an axis closed to dragging
        // can still be set from code.
        c->SetAnchoredPosition(anchored);
        _velocity[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
float ScrollRect::VerticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

}  // namespace Engine
