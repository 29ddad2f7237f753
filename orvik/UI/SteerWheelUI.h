#pragma once

#include "engine/Core/Vector2.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/IPointerDownHandler.h"
#include "engine/UI/IPointerUpHandler.h"

namespace Orvik {
class CarController;
class CarControllerInput;
}  // namespace Orvik

namespace Orvik::UI {

// A steering wheel on screen, turned by a finger going round its centre and springing back when let
// go (to the car's slide while the car rolls forwards).
class SteerWheelUI : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    // Designer-set.
    float MaxSteerWheelAngle = 180;        // degrees either way
    float SteerWheelToDefaultSpeed = 360;  // degrees per second of the spring back

    // Run-time state.
    Engine::Ref<CarControllerInput> UserInput;
    float HorizontalControl = 0;           // -1..1, > 0 to the right
    float CurrentSteerAngle = 0;           // degrees, > 0 turned anticlockwise on screen
    bool WheelIsPressed = false;
    Engine::Vector2 PrevTouchPos;          // pixels, from the finger to the wheel's centre

    CarController* Car() const;

    void Update() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

private:
    Engine::Vector2 Centre() const;  // pixels on screen
    float TurnByFinger();            // degrees since the last frame
};

}  // namespace Orvik::UI
