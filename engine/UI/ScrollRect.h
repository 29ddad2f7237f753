#pragma once

#include "engine/Core/Rect.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/IBeginDragHandler.h"
#include "engine/UI/IDragHandler.h"
#include "engine/UI/IEndDragHandler.h"
#include "engine/UI/IInitializePotentialDragHandler.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class RectTransform;

// A content rectangle dragged about behind a viewport (a RectMask2D on the viewport clips it).
// Released, it glides on with its speed, decaying, and an elastic one springs back inside the
// viewport's edges; a clamped one never leaves them; an unrestricted one goes anywhere. It moves
// on unscaled time, so it works while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Designer-set.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: its own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds an elastic spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after a second of gliding

    UIEvent<Vector2> onValueChanged;  // the normalised position, when the content moved

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    const Vector2& Velocity() const { return _velocity; }  // content units per second
    void SetVelocity(const Vector2& velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2::zero(); }
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);

    // Run time.
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Rect _viewBounds, _contentBounds;  // in the viewport's local space
    Rect _prevViewBounds, _prevContentBounds;
    Vector2 _prevPosition;
    bool _hasPrevious = false;
};

}  // namespace Engine
