#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/CameraRig/OrbitAxis.h"

namespace Engine {

// An aim turned by two angles: the horizontal axis turns the view about world up (positive to the
// right), the vertical axis pitches it (positive looks down). With a framing body the camera then
// orbits the framed point.
class OrbitAim : public CameraPipelineComponent {
public:
    // Designer-set.
    OrbitAxis horizontalAxis{0.0f, -180.0f, 180.0f, true, 300.0f};
    OrbitAxis verticalAxis{0.0f, -70.0f, 70.0f, false, 300.0f};

    CameraStage Stage() const override { return CameraStage::Aim; }
    // The axes move and turn the camera before the body places it.
    void PrePipelineMutateCameraState(CameraState& state, float deltaTime) override;
    void MutateCameraState(CameraState& state, float deltaTime) override;

    Quaternion Orientation() const;
};

}  // namespace Engine
