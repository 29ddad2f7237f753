#include "orvik/UI/MobileStickUI.h"

#include "engine/Core/Blend.h"
#include "engine/Objects/SceneObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"

namespace Orvik::UI {

void MobileStickUI::Start() {
    if (Engine::Image* icon = StickIcon.Get()) _iconRect = icon->GetRectTransform();
}

void MobileStickUI::OnDisable() {
    IsPressed = false;
    InputValue = Engine::Vector2::zero();
}

void MobileStickUI::OnBeginDrag(Engine::PointerEventData&) { IsPressed = true; }

// The value divides by the radius plus the dead zone, so a full deflection reads
// (MaxRadius - DeadZone) / (MaxRadius + DeadZone), about 0.74 at the defaults, never 1.
float MobileStickUI::AxisValue(float offset) const {
    return Engine::Blend::TowardsByStep(offset, 0.0f, DeadZone) / (MaxRadius + DeadZone);
}

void MobileStickUI::OnDrag(Engine::PointerEventData& eventData) {
    StickPos = Engine::Vector2::ClampMagnitude(StickPos + eventData.delta, MaxRadius);
    InputValue = {AxisValue(StickPos.x), AxisValue(StickPos.y)};
    PlaceIcon();
}

void MobileStickUI::OnEndDrag(Engine::PointerEventData&) {
    IsPressed = false;
    InputValue = Engine::Vector2::zero();
    StickPos = Engine::Vector2::zero();
    PlaceIcon();
}

void MobileStickUI::PlaceIcon() {
    if (Engine::RectTransform* icon = _iconRect.Get()) icon->SetAnchoredPosition(StickPos);
}

}  // namespace Orvik::UI
