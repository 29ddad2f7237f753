#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a pointer goes down and up over its object without becoming a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Engine
