#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a pointer leaves its object and the object's descendants.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace Engine
