#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told each time a pointer dragging its object moves.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
