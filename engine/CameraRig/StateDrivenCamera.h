#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/CameraRig/CameraBlendDefinition.h"
#include "engine/CameraRig/CameraBlenderSettings.h"
#include "engine/CameraRig/CameraSwitcher.h"
#include "engine/CameraRig/VirtualCameraBase.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Animator;

// A camera that shows one of its child cameras, picked by the current state of an animator, and
// blends between them by its own blends. The children take its follow and look-at targets unless
// they have their own, and its extensions run on their pipelines.
class StateDrivenCamera : public VirtualCameraBase {
public:
    struct Instruction {
        std::string state;                // an animator state name
        Ref<VirtualCameraBase> camera;    // one of the children
    };

    // Designer-set.
    Ref<Animator> animatedTarget;
    std::vector<Instruction> instructions;
    CameraBlendDefinition defaultBlend = CameraBlendDefinition::Over(CameraBlendDefinition::Style::EaseInOut, 0.5f);
    std::shared_ptr<CameraBlenderSettings> customBlends;

    bool ManagesChildren() const override { return true; }
    // The enabled cameras it manages, in hierarchy order.
    std::vector<VirtualCameraBase*> ChildCameras() const;
    // The child shown (the one blended to, while blending).
    VirtualCameraBase* LiveChild() const { return _switcher.Active(); }
    bool IsBlending() const { return _switcher.Blend() != nullptr; }

protected:
    void InternalUpdateCameraState(const Vector3& worldUp, float deltaTime) override;

private:
    // The instruction's camera for the animator's state; with no match the child shown so far stays,
    // and without one the first child is shown.
    VirtualCameraBase* ChooseChild() const;
    CameraBlendDefinition BlendBetween(const VirtualCameraBase* from, const VirtualCameraBase* to) const;

    CameraSwitcher _switcher;  // run time
};

}  // namespace Engine
