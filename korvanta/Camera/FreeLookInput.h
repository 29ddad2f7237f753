#pragma once

#include <array>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Input/GameInputs.h"

namespace Engine {
class OrbitAim;
class VirtualCamera;
}

namespace Korvanta::Camera {

// Orbit and zoom of a virtual camera by the game's "Camera" input map: a drag turns the camera's
// orbit aim (directly, or by its axes' input in speed mode), the mouse wheel and a two-finger pinch
// change its field of view within bounds. A drag that began on the interface turns nothing.
//
// When it wakes it takes the map's callbacks for itself (the last free look woken is the one the
// map drives), puts the orbit at its start angles and the lens at its start field of view. It
// gives the callbacks back when it ends, unless another free look has taken them since.
class FreeLookInput : public Engine::Component, public GameInputs::ICameraActions {
public:
    static constexpr float DirectHorizontalDegrees = 200.0f;  // degrees per drag across the whole screen width
    static constexpr float DirectVerticalDegrees = -100.0f;   // degrees per drag up the whole screen height
    static constexpr float SpeedModeGain = 0.06f;             // axis input per pixel of drag

    // Editor-set.
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
    float zoomSpeedTouch = 0.05f;                    // degrees of field of view per unit of zoom
    std::array<float, 2> zoomBounds{30.0f, 60.0f};   // degrees: narrowest and widest field of view
    float camDefaultXValue = 0.0f;                   // degrees: horizontal axis's start value
    float camDefaultYValue = 0.0f;                   // degrees: vertical axis's start value
    float defaultFOV = 45.0f;                        // degrees
    bool isActive = false;                           // reacts to the input at all

    // Run time.
    bool IsPointerOnUI() const { return _isPointerOnUI; }

    void SetIsActive(bool value = true) { isActive = value; }
    // Both axes at rest and back at their start values.
    void ResetCameraAngle();
    // Field of view + zoomSpeedTouch * offset, within zoomBounds.
    void Zoom(float offset);

    void OnDragMove(const GameInputs::CallbackContext& context) override;
    void OnClick(const GameInputs::CallbackContext& context) override;
    void OnScroll(const GameInputs::CallbackContext& context) override;
    void OnPinch(const GameInputs::CallbackContext& context) override;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::OrbitAim* Pov();

    // Run time.
    bool _isPointerOnUI = false;
    Engine::Ref<Engine::OrbitAim> _pov;
};

}  // namespace Korvanta::Camera
