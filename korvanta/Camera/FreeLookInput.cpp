/*
 * Turns callbacks from the camera action map into changes of an orbit aim's two axes and a virtual
 * camera's field of view. Awake registers the object and sets the starting view; OnDestroy
 * unregisters it. Press and drag work together through one flag: a press asks whether the pointer
 * is over the interface, and the stored answer decides whether later drags count. Wheel and pinch
 * both end in Zoom.
 */
#include "korvanta/Camera/FreeLookInput.h"

#include <algorithm>

#include "engine/CameraRig/OrbitAim.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Vector2.h"
#include "engine/Input/TouchInput.h"
#include "engine/Rendering/Screen.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Helper/PointerOverUIHelper.h"

namespace Korvanta::Camera {

namespace {

Korvanta::GameInputs* Inputs() {
    GlobalInputManager* manager = GlobalInputManager::Instance();
    return manager ? manager->GameInputs() : nullptr;
}

bool Moving(const Engine::Touch& t) { return t.phase == Engine::TouchPhase::Moved || t.phase == Engine::TouchPhase::Stationary; }

}  // namespace

void FreeLookInput::Awake() {
    if (Korvanta::GameInputs* inputs = Inputs()) inputs->Camera().SetCallbacks(this);
    ResetCameraAngle();
    if (Engine::VirtualCamera* vcam = virtualCamera.Get()) vcam->lens.fieldOfView = defaultFOV;
}

void FreeLookInput::OnDestroy() {
    Korvanta::GameInputs* inputs = Inputs();
    if (!inputs) return;
    const auto& receivers = inputs->m_CameraActionsCallbackInterfaces;
    // Checks that this object is still registered, so one that has been displaced leaves the
    // current receiver alone.
    if (std::find(receivers.begin(), receivers.end(), this) != receivers.end()) inputs->Camera().RemoveCallbacks(this);
}

// Looks the aim up on first use and keeps it; a failed lookup is tried again on the next call, so
// callers must handle null.
Engine::OrbitAim* FreeLookInput::Pov() {
    if (!_pov)
        if (Engine::VirtualCamera* vcam = virtualCamera.Get()) _pov = vcam->GetPipelineComponent<Engine::OrbitAim>();
    return _pov.Get();
}

void FreeLookInput::ResetCameraAngle() {
    Engine::OrbitAim* pov = Pov();
    if (!pov) return;
    pov->horizontalAxis.Reset();
    pov->verticalAxis.Reset();
    // Written after Reset so that the start angles are what finally stands.
    pov->horizontalAxis.value = camDefaultXValue;
    pov->verticalAxis.value = camDefaultYValue;
}

void FreeLookInput::Zoom(float offset) {
    Engine::VirtualCamera* vcam = virtualCamera.Get();
    if (!vcam) return;
    // A positive offset widens the view: at 0.05 per unit, 100 takes 45 degrees to 50, while 58
    // stops at the bound of 60.
    vcam->lens.fieldOfView = Engine::Mathf::Clamp(vcam->lens.fieldOfView + zoomSpeedTouch * offset, zoomBounds[0], zoomBounds[1]);
}

void FreeLookInput::OnDragMove(const GameInputs::CallbackContext& context) {
    if (!isActive) return;
    Engine::OrbitAim* pov = Pov();
    if (!pov) return;
    const Engine::Vector2 delta = _isPointerOnUI ? Engine::Vector2{} : context.ReadValue<Engine::Vector2>();  // pixels
    // An axis speed of 0 selects direct mode. There, dragging 108 pixels across a 1080 pixel wide
    // screen turns the view 108 * 200 / 1080 = 20 degrees.
    if (pov->horizontalAxis.maxSpeed == 0.0f) {
        const int width = Engine::Screen::Width(), height = Engine::Screen::Height();
        // A screen of no size gives no share of it to turn by.
        if (_isPointerOnUI || width <= 0 || height <= 0) return;
        pov->horizontalAxis.value += delta.x * DirectHorizontalDegrees / static_cast<float>(width);
        pov->verticalAxis.value += delta.y * DirectVerticalDegrees / static_cast<float>(height);
    } else {
        // This input is assigned, not accumulated, and stays until the next drag or click event.
        // Over the interface the delta is zero, so the axes get no input.
        pov->horizontalAxis.inputAxisValue = delta.x * SpeedModeGain;
        pov->verticalAxis.inputAxisValue = delta.y * SpeedModeGain;
    }
}

void FreeLookInput::OnClick(const GameInputs::CallbackContext& context) {
    if (!isActive) return;
    if (context.ReadValueAsButton()) {
        // Answered at the end of the frame, and only while a finger is down: the mouse alone
        // leaves the last answer standing.
        Helper::PointerOverUIHelper::IsOverUIWithCallback([self = Engine::Ref<FreeLookInput>(this)](bool isOverUI) {
            // The answer arrives later, when this object may be gone, so the callback goes through
            // a Ref instead of a raw this.
            if (FreeLookInput* look = self.Get()) look->_isPointerOnUI = isOverUI;
        });
    }
    // Runs on press and release alike, so input left by the last drag in speed mode does not keep
    // turning the camera.
    if (Engine::OrbitAim* pov = Pov()) {
        pov->horizontalAxis.inputAxisValue = 0.0f;
        pov->verticalAxis.inputAxisValue = 0.0f;
    }
}

void FreeLookInput::OnScroll(const GameInputs::CallbackContext& context) {
    if (isActive && context.performed()) Zoom(context.ReadValue<Engine::Vector2>().y);
}

void FreeLookInput::OnPinch(const GameInputs::CallbackContext&) {
    if (!isActive || Engine::TouchInput::ActiveTouchCount() < 2) return;
    const Engine::Touch first = Engine::TouchInput::GetActiveTouch(0), second = Engine::TouchInput::GetActiveTouch(1);
    if (!(Moving(first) || Moving(second)) || first.history.empty() || second.history.empty()) return;
    const float previous = Engine::Vector2::Distance(first.history.front(), second.history.front());  // pixels
    const float current = Engine::Vector2::Distance(first.position, second.position);
    // Spreading the fingers gives a negative offset and narrows the view: from 200 to 260 pixels
    // apart is -60, or -3 degrees at 0.05 per unit.
    Zoom(previous - current);
}

}  // namespace Korvanta::Camera
