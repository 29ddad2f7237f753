#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a pointer dragging its object is released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
