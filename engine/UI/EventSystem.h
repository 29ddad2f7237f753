#pragma once

#include "engine/Core/Vector2.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

class SceneObject;

// Turns pointers into the interface's pointer events. Each pointer (the mouse's left button, and
// every touch by its finger id) is cast onto the topmost raycast-target graphic under it; the
// objects it passes over get enter and exit, the nearest handlers up from what it hits get down,
// up, click, and the drag events. A press that moves more than 10 reference pixels becomes a drag
// of the nearest drag handler above it (a scroll view), and then gives no click to a different
// object it went down on.
//
// Every frame, before Update, the devices' pointers are handled (ProcessDevices). A test or the
// UI driver can move, press and release pointers of its own ids directly; each call is handled
// at once. Handlers are guarded: an exception ends that one call and is logged.
class EventSystem {
public:
    static constexpr int MousePointerId = -1;
    static constexpr float DragThresholdReferencePixels = 10.0f;

    // Whether the pointer (a touch's finger id, or -1 for the mouse) is over a raycast-target
    // graphic as of its last event.
    static bool IsPointerOverGameObject(int pointerId = MousePointerId);
    // The object of the topmost raycast-target graphic under a screen point; null for none.
    static SceneObject* RaycastObject(const Vector2& screenPosition);

    static void PointerMove(int pointerId, const Vector2& screenPosition);
    static void PointerDown(int pointerId, const Vector2& screenPosition, PointerButton button = PointerButton::Left);
    static void PointerUp(int pointerId, const Vector2& screenPosition);
    // The pointer is gone (a lifted finger): whatever it was over gets its exit.
    static void PointerRemove(int pointerId);
    // Down and up at one point: a tap.
    static void Click(const Vector2& screenPosition, int pointerId = MousePointerId);
    // Down at `from`, moves in `steps` even steps to `to`, up there.
    static void Drag(const Vector2& from, const Vector2& to, int steps = 10, int pointerId = MousePointerId);

    // The state of a pointer as of its last event; null for a pointer never seen.
    static const PointerEventData* Pointer(int pointerId);

    // The mouse and the active touches of this frame's input (the frame calls it before Update).
    static void ProcessDevices();
    // Screen pixels a press may move before it becomes a drag, on the canvas of `hit` (or the
    // screen's scale from the 1920x1080 reference without one).
    static float DragThresholdPixels(const SceneObject* hit);
};

}  // namespace Engine
