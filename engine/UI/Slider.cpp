/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * presses and drags become a share of the track, then a value, and end in Set, as do the public
 * setters. Set stores the value and redraws before it notifies, so a listener reads the new state.
 */
#include "engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

float Slider::ClampValue(float value) const {
    // The bounds may be given in either order, but std::clamp needs them sorted: a minimum of 10
    // and a maximum of 0 clamp to 0..10.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    float v = std::clamp(value, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        Log::Warning("Slider '" + GetSceneObject()->GetName() + "': value " + std::to_string(value) + " refused");
        return;
    }
    const float v = ClampValue(value);
    // Compared after clamping and rounding: with whole numbers, a drag from 3 to 3.4 gives 3 again
    // and notifies nobody.
    if (v == _value) return;
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(this, v);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value) || value == _minValue) return;
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value still fits, yet its share has moved: 0.5 in 0..1 sits at
    // 0.5, but in -1..1 at 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value) || value == _maxValue) return;
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == _wholeNumbers) return;
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Avoids dividing by an empty range.
    if (Mathf::Approximately(_minValue, _maxValue)) return 0;
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float share) { SetValue(Mathf::Lerp(_minValue, _maxValue, share)); }

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float share = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        Vector2 min = Vector2::zero(), max = Vector2::one();
        // A filled image keeps full anchors and is cut by its fill amount; others are resized
        // through the anchors. At share 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(share);
        } else if (Reversed()) {
            min[axis] = 1 - share;
        } else {
            max[axis] = share;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = Vector2::zero(), max = Vector2::one();
        min[axis] = max[axis] = Reversed() ? 1 - share : share;
        handle->SetAnchors(min, max);
    }
}

// Anchors are shares of the parent, so the pointer must be measured against the parent too. The
// handle's parent comes first, then the fill's.
RectTransform* Slider::ClickRect() const {
    if (const RectTransform* handle = handleRect.Get())
        if (RectTransform* parent = handle->ParentRect()) return parent;
    if (const RectTransform* fill = fillRect.Get())
        if (RectTransform* parent = fill->ParentRect()) return parent;
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    if (r.Size()[axis] <= 0) return;
    const Vector2 local = area->WorldToLocal({eventData.position.x, eventData.position.y, 0}) - _offset;
    // On a track starting at -100 and 200 long, a local 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Points past the ends stop at 0 or 1.
    const float share = Mathf::Clamp01((local[axis] - r.Position()[axis]) / r.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1 - share : share);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    _offset = Vector2::zero();
    const RectTransform* handle = handleRect.Get();
    const Vector3 point{eventData.position.x, eventData.position.y, 0};
    if (handle && handle->ContainsWorldPoint(point)) {
        // Taken by the handle: it moves with the pointer from where it was held.
        _offset = handle->WorldToLocal(point) - handle->GetRect().Center();
        // Holding the handle alone leaves the value as it is; a later drag subtracts the offset.
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A slider follows the pointer from its first pixel of movement.
    eventData.dragThreshold = 0;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written straight to the field, so enabling never runs onValueChanged.
    _value = ClampValue(_value);
    UpdateVisuals();
}

}  // namespace Engine
