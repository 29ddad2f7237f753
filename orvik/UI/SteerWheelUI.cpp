/*
 * Turns finger movement around the wheel's centre into an angle, and the angle into a steering
 * value from -1 to 1. While pressed, the wheel adds up the finger's small turns; when released, it
 * moves back to rest at a set speed.
 */
#include "orvik/UI/SteerWheelUI.h"

#include "engine/Core/Blend.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/CarControllerInput.h"
#include "orvik/GamePlay/Controls/InputHelper.h"

namespace Orvik::UI {

using Engine::Mathf;
using Engine::Vector2;

CarController* SteerWheelUI::Car() const { return UserInput ? UserInput->Car() : nullptr; }

Vector2 SteerWheelUI::Centre() const {
    const Engine::RectTransform* rect = Engine::RectTransform::Of(GetTransform());
    return rect ? rect->WorldRect().Center() : Vector2(GetTransform()->Position());
}

void SteerWheelUI::Update() {
    if (!UserInput) return;
    const CarController* car = Car();
    // The wheel helps into the car's slide while the car rolls forwards.
    const bool help = car && car->VehicleDirection() != -1 && car->CurrentSpeed() > 1.0f;
    // A slide of 90 degrees counts as a full share of 1.
    const float share = car ? car->VelocityAngle() / 90.0f : 0.0f;
    if (!WheelIsPressed) {
        const float rest = help ? share * MaxSteerWheelAngle : 0.0f;
        CurrentSteerAngle = Engine::Blend::TowardsByStep(CurrentSteerAngle, rest, SteerWheelToDefaultSpeed * Engine::Time::DeltaTime());
    } else {
        // The sum itself is clamped, so turning past the stop stores nothing and turning back
        // takes effect at once.
        CurrentSteerAngle = Mathf::Clamp(CurrentSteerAngle + TurnByFinger(), -MaxSteerWheelAngle, MaxSteerWheelAngle);
    }
    GetTransform()->SetLocalRotation(Engine::Quaternion::AngleAxis(CurrentSteerAngle, Engine::Vector3::forward()));
    // A positive angle steers left, hence the minus. With a maximum of 180, an angle of 90 gives
    // -0.5; a slide of 18 degrees adds 0.2, making -0.3.
    HorizontalControl = Mathf::Clamp(-CurrentSteerAngle / MaxSteerWheelAngle + (help ? share : 0.0f), -1.0f, 1.0f);
}

float SteerWheelUI::TurnByFinger() {
    const Vector2 centre = Centre();
    const Vector2 d = centre - InputHelper::GetNearestTouchPosition(centre);
    // A vector of almost no length has no direction, so that frame adds no turn.
    const bool degenerate = PrevTouchPos.SqrMagnitude() < 1e-10f || d.SqrMagnitude() < 1e-10f;
    const float angle = degenerate ? 0.0f : Vector2::Angle(PrevTouchPos, d);
    // The angle has no sign; the cross product supplies it. From (1, 0) to (0, 1) it is 1, so the
    // turn is +90.
    const float cross = PrevTouchPos.x * d.y - PrevTouchPos.y * d.x;
    PrevTouchPos = d;
    return cross >= 0.0f ? angle : -angle;
}

void SteerWheelUI::OnPointerDown(Engine::PointerEventData& eventData) {
    WheelIsPressed = true;
    // Starts from the press point, or the first frame would measure from the last touch and make
    // the wheel jump.
    PrevTouchPos = Centre() - eventData.position;
}

void SteerWheelUI::OnPointerUp(Engine::PointerEventData&) { WheelIsPressed = false; }

}  // namespace Orvik::UI
