#pragma once

#include "engine/CameraRig/CameraPipelineComponent.h"
#include "engine/CameraRig/ComponentCache.h"
#include "engine/CameraRig/LensSettings.h"
#include "engine/CameraRig/VirtualCameraBase.h"

namespace Engine {

// A virtual camera built from pipeline components on its object. Each run starts from the object's
// pose and lens, then runs the body, aim and noise stages (the first enabled, valid component of each)
// and the finalize stage, calling the extensions after every one. The body's and aim's own results
// are written back to the object, so a camera left without a target stays where they last put it;
// what noise and extensions add lives in the state only and never piles up from frame to frame.
class VirtualCamera : public VirtualCameraBase {
public:
    // Designer-set.
    LensSettings lens;

    // The pipeline component of that kind on this camera, or null.
    template <class T>
    T* GetPipelineComponent() const { return GetComponent<T>(); }

protected:
    void InternalUpdateCameraState(const Vector3& worldUp, float deltaTime) override;

private:
    CameraPipelineComponent* StageComponent(const std::vector<Ref<CameraPipelineComponent>>& all, CameraStage stage) const;

    ComponentCache<CameraPipelineComponent> _pipeline;
};

}  // namespace Engine
