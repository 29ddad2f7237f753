#include "engine/CameraRig/CameraPipelineComponent.h"

#include "engine/CameraRig/VirtualCamera.h"

namespace Engine {

VirtualCamera* CameraPipelineComponent::VirtualCameraOwner() const { return GetComponent<VirtualCamera>(); }

}  // namespace Engine
