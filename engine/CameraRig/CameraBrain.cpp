/*
 * Runs the rig update: picks what to show, updates the cameras involved and copies the result to
 * the object's transform and lens. An override that holds a camera bypasses the choice by
 * priority; otherwise the highest-priority camera goes to the switcher, which owns any blend. Both
 * paths leave their result in the switcher's output, and PushToCamera reads only that.
 */
#include "engine/CameraRig/CameraBrain.h"

#include <algorithm>

#include "engine/CameraRig/VirtualCameraBase.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Runtime/Time.h"

namespace Engine {

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

VirtualCameraBase* CameraBrain::HighestPriorityCamera() {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* c : VirtualCameraBase::ActiveCameras()) {
        if (c->ParentCamera()) continue;  // shown through the camera that manages it
        // With priorities 10, 10 and 5, the 10 that was activated last is taken.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->ActivationOrder() > best->ActivationOrder()))
            best = c;
    }
    return best;
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCameraBase* from, const VirtualCameraBase* to) const {
    // The lookup goes by object names, so it needs both cameras; when nothing was shown before,
    // the default applies.
    if (customBlends && from && to) {
        if (const CameraBlendDefinition* b = customBlends->Find(from->GetSceneObject()->GetName(), to->GetSceneObject()->GetName()))
            return *b;
    }
    return defaultBlend;
}

void CameraBrain::LateUpdate() {
    if (updateMethod == UpdateMethod::LateUpdate) ManualUpdate();
}

void CameraBrain::ManualUpdate() {
    const float deltaTime = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    VirtualCameraBase::BeginRigUpdate();
    if (const Override* o = LiveOverride()) {
        ShowOverride(*o, deltaTime);
    } else {
        VirtualCameraBase* live = HighestPriorityCamera();
        // Runs every update, but Switch returns at once while the live camera is unchanged.
        // Active() is read before Switch replaces it, so it still names the outgoing camera.
        _switcher.Switch(live, BlendBetween(_switcher.Active(), live));
        _switcher.Update(worldUp, deltaTime);
    }
    PushToCamera();
}

void CameraBrain::ShowOverride(const Override& o, float deltaTime) {
    VirtualCameraBase* a = o.a.Get();
    VirtualCameraBase* b = o.b.Get();
    float weight = Mathf::Clamp01(o.weightB);
    // With only the second camera present, it is shown whole and the weight no longer matters.
    if (!a) {
        a = b;
        b = nullptr;
    }
    a->UpdateCameraState(worldUp, deltaTime);
    CameraState shown = a->State();
    if (b) {
        b->UpdateCameraState(worldUp, deltaTime);
        shown = CameraState::Lerp(a->State(), b->State(), weight);
    }
    // When the timeline lets go, the brain blends on from the shot it showed last.
    _switcher.Adopt(b && weight >= 0.5f ? b : a, shown);
}

void CameraBrain::PushToCamera() {
    // Until a camera has been shown, the transform and lens keep their own values.
    if (!_switcher.HasOutput()) return;
    const CameraState& s = _switcher.Output();
    GetTransform()->SetPositionAndRotation(s.FinalPosition(), s.FinalOrientation());
    if (Camera* camera = OutputCamera()) {
        camera->fieldOfView = s.Lens.fieldOfView;
        camera->nearClipPlane = s.Lens.nearClipPlane;
        camera->farClipPlane = s.Lens.farClipPlane;
    }
}

int CameraBrain::SetCameraOverride(int overrideId, VirtualCameraBase* camA, VirtualCameraBase* camB, float weightB) {
    auto it = std::find_if(_overrides.begin(), _overrides.end(), [&](const Override& o) { return o.id == overrideId; });
    // An id that is no longer in the list also makes a new override, so callers must keep the id
    // returned.
    if (overrideId == 0 || it == _overrides.end()) {
        _overrides.push_back({_nextOverrideId++, {}, {}, 0.0f});
        it = _overrides.end() - 1;
    }
    it->a = camA;
    it->b = camB;
    it->weightB = weightB;
    return it->id;
}

void CameraBrain::ReleaseCameraOverride(int overrideId) {
    std::erase_if(_overrides, [&](const Override& o) { return o.id == overrideId; });
}

const CameraBrain::Override* CameraBrain::LiveOverride() const {
    // Goes from the newest override back, passing over those that hold no camera.
    for (auto it = _overrides.rbegin(); it != _overrides.rend(); ++it)
        if (it->a || it->b) return &*it;
    return nullptr;
}

}  // namespace Engine
