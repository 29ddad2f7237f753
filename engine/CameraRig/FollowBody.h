#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// A body that keeps the camera at an offset from its follow target in the target's heading frame
// (its yaw only, so the camera neither pitches nor rolls with a car), reaching it with damping.
class FollowBody : public CameraPipelineComponent {
public:
    // Designer-set.
    Vector3 followOffset{0.0f, 2.5f, -6.5f};  // metres from the target: +X right of its heading, +Y up, +Z ahead
    Vector3 damping{0.2f, 0.4f, 0.3f};        // seconds to follow along those axes (0: at once)

    CameraStage Stage() const override { return CameraStage::Body; }
    // Needs a follow target.
    bool IsValid() const override;
    void MutateCameraState(CameraState& state, float deltaTime) override;

private:
    // Run time.
    Vector3 _position;  // metres, world: where the last run put the camera
    bool _hasPosition = false;
};

}  // namespace Engine
