/*
 * Holds the view at the angles of two axes, with no roll.
 */
#include "engine/CameraRig/OrbitAim.h"

namespace Engine {

Quaternion OrbitAim::Orientation() const { return Quaternion::Euler(verticalAxis.value, horizontalAxis.value, 0.0f); }

void OrbitAim::PrePipelineMutateCameraState(CameraState& state, float deltaTime) {
    horizontalAxis.Update(deltaTime);
    verticalAxis.Update(deltaTime);
    state.RawOrientation = Orientation();
}

void OrbitAim::MutateCameraState(CameraState& state, float deltaTime) {
    (void)deltaTime;
    // The axes already moved in the pre-pipeline step; updating them here would count the input
    // twice.
    state.RawOrientation = Orientation();
}

}  // namespace Engine
