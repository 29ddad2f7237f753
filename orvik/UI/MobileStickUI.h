#pragma once

#include "engine/Core/Vector2.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/UI/IBeginDragHandler.h"
#include "engine/UI/IDragHandler.h"
#include "engine/UI/IEndDragHandler.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Orvik::UI {

// A drag stick: the icon follows the finger within MaxRadius of its centre, and InputValue reads
// the deflection on each axis beyond a dead zone. Let go, it springs back to the centre.
class MobileStickUI : public Engine::Component,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    // Designer-set.
    Engine::Ref<Engine::Image> StickIcon;
    float MaxRadius = 200;  // units of the canvas the icon may move from the centre
    float DeadZone = 30;    // units on each axis that read as no deflection

    // Run-time state.
    Engine::Vector2 StickPos;    // the icon's offset from the centre, in the drag's units
    Engine::Vector2 InputValue;  // each axis in about -0.74..0.74 at the defaults
    bool IsPressed = false;

    void Start() override;
    void OnDisable() override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    float AxisValue(float offset) const;
    void PlaceIcon();

    Engine::Ref<Engine::RectTransform> _iconRect;
};

}  // namespace Orvik::UI
