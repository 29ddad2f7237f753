#pragma once

#include "engine/UI/PointerEventData.h"

namespace Engine {

// Told when a press lands on its object that may turn into a drag of it (a scroll view stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace Engine
