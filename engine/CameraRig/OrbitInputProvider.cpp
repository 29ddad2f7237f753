/*
 * Copies a two-axis action into the inputs of the orbit aim on the same object; the angles
 * themselves move when the aim updates its axes.
 */
#include "engine/CameraRig/OrbitInputProvider.h"

#include "engine/CameraRig/OrbitAim.h"
#include "engine/Input/InputAction.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

void OrbitInputProvider::SetAction(InputAction* action) {
    _action = action;
    _actionAlive = action ? action->AssetAlive() : nullptr;
}

InputAction* OrbitInputProvider::Action() const { return _actionAlive && *_actionAlive ? _action : nullptr; }

void OrbitInputProvider::Update() {
    OrbitAim* aim = GetComponent<OrbitAim>();
    if (!aim) return;
    // Written to both axes even when no action can be read, so an earlier input does not keep
    // turning the camera.
    Vector2 input;
    if (const InputAction* action = Action(); action && action->IsEnabled()) input = action->ReadValue<Vector2>();
    aim->horizontalAxis.inputAxisValue = input.x * horizontalGain;
    aim->verticalAxis.inputAxisValue = input.y * verticalGain;
}

}  // namespace Engine
