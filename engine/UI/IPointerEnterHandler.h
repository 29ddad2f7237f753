#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a pointer comes over its object or one of the object's descendants.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace Engine
