#pragma once

#include "engine/Objects/Ref.h"
#include "engine/UI/IDragHandler.h"
#include "engine/UI/IInitializePotentialDragHandler.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace Engine {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along it: the fill
// stretches to the value and the handle sits at it. A set value is clamped to the range and
// rounded with whole numbers; onValueChanged runs only when the value really changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Designer-set.
    Ref<RectTransform> fillRect;    // stretched from the start to the value inside its parent
    Ref<RectTransform> handleRect;  // placed at the value inside its parent, which pointers are read against
    Direction direction = Direction::LeftToRight;

    UIEvent<float> onValueChanged;

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float value);
    // Sets the value (clamped and rounded as ever) without running onValueChanged.
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float share);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* ClickRect() const;
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float _minValue = 0, _maxValue = 1, _value = 0;
    bool _wholeNumbers = false;
    Vector2 _offset;  // run time: where on the handle the press took it, so it does not jump (units)
};

}  // namespace Engine
