#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a pointer goes down over its object (the nearest such handler up from the hit takes it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace Engine
