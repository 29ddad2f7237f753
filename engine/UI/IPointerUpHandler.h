#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a pointer that went down on its object is released, wherever it is then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace Engine
