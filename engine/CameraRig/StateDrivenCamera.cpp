/*
 * Picks a child camera on each update, hands it to the switcher with a blend, and takes the
 * switcher's result as its own state. The choice leans on the switcher's memory of the child shown
 * so far.
 */
#include "engine/CameraRig/StateDrivenCamera.h"

#include "engine/Animation/Animator.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

std::vector<VirtualCameraBase*> StateDrivenCamera::ChildCameras() const {
    std::vector<VirtualCameraBase*> children;
    for (VirtualCameraBase* c : GetComponentsInChildren<VirtualCameraBase>())
        if (c != this && c->IsActiveAndEnabled() && c->ParentCamera() == this) children.push_back(c);
    return children;
}

VirtualCameraBase* StateDrivenCamera::ChooseChild() const {
    if (const Animator* animator = animatedTarget.Get()) {
        const std::string& state = animator->CurrentStateName();
        // The first usable match wins. An instruction whose camera is gone, disabled or managed by
        // another camera is passed over, so a later one for the same state can still apply.
        for (const Instruction& i : instructions) {
            VirtualCameraBase* c = i.camera.Get();
            if (i.state == state && c && c->IsActiveAndEnabled() && c->ParentCamera() == this) return c;
        }
    }
    VirtualCameraBase* shown = _switcher.Active();
    if (shown && shown->IsActiveAndEnabled()) return shown;
    const std::vector<VirtualCameraBase*> children = ChildCameras();
    return children.empty() ? nullptr : children.front();
}

CameraBlendDefinition StateDrivenCamera::BlendBetween(const VirtualCameraBase* from, const VirtualCameraBase* to) const {
    if (customBlends && from && to) {
        if (const CameraBlendDefinition* b = customBlends->Find(from->GetSceneObject()->GetName(), to->GetSceneObject()->GetName()))
            return *b;
    }
    return defaultBlend;
}

void StateDrivenCamera::InternalUpdateCameraState(const Vector3& worldUp, float deltaTime) {
    VirtualCameraBase* child = ChooseChild();
    // The blend is looked up before the switch takes place, while Active() still gives the
    // outgoing child.
    _switcher.Switch(child, BlendBetween(_switcher.Active(), child));
    _state = _switcher.Update(worldUp, deltaTime);
}

}  // namespace Engine
