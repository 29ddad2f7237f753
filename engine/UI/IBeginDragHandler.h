#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a press on its object has moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
