#pragma once

#include "engine/CameraRig/CameraStage.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/Objects/Component.h"

namespace Engine {

class Transform;
class VirtualCamera;

// The body, aim or noise of a virtual camera: sits on the camera's object, and the first enabled one
// of each stage runs that stage. A noise component of the game's own takes the rig's noise's place.
class CameraPipelineComponent : public Component {
public:
    virtual CameraStage Stage() const = 0;
    // Whether it can run now (a body needs something to follow); the stage is skipped otherwise.
    virtual bool IsValid() const { return Enabled(); }
    // Before the body stage of every run; an aim that turns by itself turns here, so the body
    // places the camera along this run's view rather than the last one's.
    virtual void PrePipelineMutateCameraState(CameraState& state, float deltaTime) {
        (void)state;
        (void)deltaTime;
    }
    // The stage's work. `deltaTime` is -1 when the camera had no previous run: snap, do not damp.
    virtual void MutateCameraState(CameraState& state, float deltaTime) = 0;

    // The camera on the same object, or null.
    VirtualCamera* VirtualCameraOwner() const;
    // That camera's follow and look-at targets (its rig's where it sets none); null without a
    // camera or a target.
    Transform* FollowTarget() const;
    Transform* LookAtTarget() const;
};

}  // namespace Engine
