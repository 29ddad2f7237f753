#pragma once

#include "engine/CameraRig/CameraStage.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/Objects/Component.h"

namespace Engine {

class VirtualCameraBase;

// Adds to a virtual camera's pipeline: sits on the camera's object and is called, while enabled, after
// every stage of every run, for that camera and for the cameras it manages (the children of a
// state-driven camera). It acts at the stages it cares about and leaves the others alone.
class CameraExtension : public Component {
public:
    // `vcam` is the camera whose pipeline runs; `deltaTime` is -1 when it had no previous run.
    virtual void PostPipelineStageCallback(VirtualCameraBase& vcam, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

}  // namespace Engine
