#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// An aim that turns the camera towards its look-at target (world up kept up), with damping.
class LookAtAim : public CameraPipelineComponent {
public:
    // Designer-set.
    Vector3 trackedObjectOffset;  // metres from the target's origin to the point looked at, in the target's axes
    float damping = 0.0f;         // seconds to turn onto the target (0: at once)

    CameraStage Stage() const override { return CameraStage::Aim; }
    // Needs a look-at target.
    bool IsValid() const override;
    void MutateCameraState(CameraState& state, float deltaTime) override;

private:
    // Run time.
    Quaternion _orientation;
    bool _hasOrientation = false;
};

}  // namespace Engine
