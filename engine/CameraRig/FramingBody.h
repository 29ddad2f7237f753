#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// A body that keeps the camera at a distance from the point it frames, backed off along the way the
// camera looks (so an orbit aim swings it round that point). The framed point follows the target
// with damping along the camera's own axes.
class FramingBody : public CameraPipelineComponent {
public:
    // Designer-set.
    float cameraDistance = 10.0f;      // metres from the framed point back along the view, >= 0
    Vector3 trackedObjectOffset;       // metres from the follow target's origin to the framed point,
                                       // along the camera's right, up and forward axes
    float xDamping = 1.0f;             // seconds the framed point takes to follow along the camera's right (0: at once)
    float yDamping = 1.0f;             // seconds, along its up
    float zDamping = 1.0f;             // seconds, along its forward

    CameraStage Stage() const override { return CameraStage::Body; }
    // Needs a follow target.
    bool IsValid() const override;
    void MutateCameraState(CameraState& state, float deltaTime) override;

    // Metres, world: where the framed point was left by the last run.
    const Vector3& TrackedPoint() const { return _trackedPoint; }

private:
    // Run time.
    Vector3 _trackedPoint;
    bool _hasTrackedPoint = false;
};

}  // namespace Engine
