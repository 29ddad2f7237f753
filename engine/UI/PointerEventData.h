#pragma once

#include "engine/Core/Vector2.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class SceneObject;

enum class PointerButton { Left, Right, Middle };

// One pointer as the event system sees it, handed to the pointer handlers of interface objects.
struct PointerEventData {
    int pointerId = -1;           // a touch's finger id, or -1 for the mouse
    Vector2 position;             // pixels, from the screen's bottom-left corner
    Vector2 delta;                // pixels moved since this pointer's previous event
    Vector2 pressPosition;        // pixels, where the press went down
    PointerButton button = PointerButton::Left;
    bool dragging = false;        // the press has become a drag of pointerDrag
    bool eligibleForClick = false;  // released now over the pressed object, it clicks it
    float dragThreshold = 10.0f;  // pixels the press may move before it becomes a drag (10 reference pixels)

    Ref<SceneObject> pointerCurrentRaycast;  // the object of the topmost graphic under the pointer
    Ref<SceneObject> pointerEnter;           // the object the pointer is over, for enter and exit
    Ref<SceneObject> pointerPress;           // the object that took the press
    Ref<SceneObject> rawPointerPress;        // what was hit when the press went down
    Ref<SceneObject> pointerDrag;            // the object a drag of this press moves
};

}  // namespace Engine
