/*
 * Finds the targets through the camera on the same object, looked up anew on each call, so no
 * pointer to that camera is kept here.
 */
#include "engine/CameraRig/CameraPipelineComponent.h"

#include "engine/CameraRig/VirtualCamera.h"

namespace Engine {

VirtualCamera* CameraPipelineComponent::VirtualCameraOwner() const { return GetComponent<VirtualCamera>(); }

Transform* CameraPipelineComponent::FollowTarget() const {
    const VirtualCamera* vcam = VirtualCameraOwner();
    return vcam ? vcam->Follow() : nullptr;
}

Transform* CameraPipelineComponent::LookAtTarget() const {
    const VirtualCamera* vcam = VirtualCameraOwner();
    return vcam ? vcam->LookAt() : nullptr;
}

}  // namespace Engine
