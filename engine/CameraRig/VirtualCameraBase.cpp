/*
 * Keeps the list of enabled cameras and the counter that numbers rig updates, and gives cameras
 * their targets, managing parent and extension calls. A rig update starts by raising the counter;
 * each camera then stamps itself with that number when it computes its state. The stamp tells
 * whether a camera is live, has already run, or has skipped an update.
 */
#include "engine/CameraRig/VirtualCameraBase.h"

#include <algorithm>

#include "engine/CameraRig/CameraExtension.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<Ref<VirtualCameraBase>> active;  // in the order enabled
    long long activations = 0;
    long long rigUpdate = 0;
};

// Created on first use and never deleted, so it can be reached during static initialization and
// static destruction alike.
Registry& R() {
    static Registry* r = new Registry();
    return *r;
}

const int g_resetHook = RegisterResetHook([] { R() = Registry{}; });

}  // namespace

// Climbs through nested managers until one has a target of its own; null when none does.
Transform* VirtualCameraBase::Follow() const {
    if (Transform* own = follow.Get()) return own;
    VirtualCameraBase* parent = ParentCamera();
    return parent ? parent->Follow() : nullptr;
}

Transform* VirtualCameraBase::LookAt() const {
    if (Transform* own = lookAt.Get()) return own;
    VirtualCameraBase* parent = ParentCamera();
    return parent ? parent->LookAt() : nullptr;
}

VirtualCameraBase* VirtualCameraBase::ParentCamera() const {
    const Transform* t = GetTransform();
    for (const Transform* up = t ? t->Parent() : nullptr; up; up = up->Parent()) {
        // A camera above that does not manage children is passed over and the search goes on
        // upwards.
        if (auto* camera = up->GetSceneObject()->GetComponent<VirtualCameraBase>())
            if (camera->ManagesChildren()) return camera;
    }
    return nullptr;
}

bool VirtualCameraBase::IsLive() const { return _lastRigUpdate == R().rigUpdate; }

void VirtualCameraBase::BeginRigUpdate() { ++R().rigUpdate; }

void VirtualCameraBase::UpdateCameraState(const Vector3& worldUp, float deltaTime) {
    const long long now = R().rigUpdate;
    if (_lastRigUpdate == now) return;
    const bool continuing = _lastRigUpdate == now - 1;
    // Stamped before computing, so a nested call for the same camera returns at once. In update 8,
    // a stamp of 7 passes the delta time on, while a stamp of 5 passes -1 and makes damped
    // components snap.
    _lastRigUpdate = now;
    InternalUpdateCameraState(worldUp, continuing ? deltaTime : -1.0f);
}

void VirtualCameraBase::InvokePostPipelineStageCallback(VirtualCameraBase& vcam, CameraStage stage, CameraState& state,
                                                        float deltaTime) {
    for (const Ref<CameraExtension>& ref : _extensions.Get(*GetSceneObject())) {
        CameraExtension* extension = ref.Get();
        if (!extension || !extension->IsActiveAndEnabled()) continue;
        Lifecycle::Guard(extension, "camera extension",
                         [&] { extension->PostPipelineStageCallback(vcam, stage, state, deltaTime); });
    }
    // The parent receives the same vcam and state, so its extensions act on the child's run, not
    // on its own.
    if (VirtualCameraBase* parent = ParentCamera()) parent->InvokePostPipelineStageCallback(vcam, stage, state, deltaTime);
}

std::vector<VirtualCameraBase*> VirtualCameraBase::ActiveCameras() {
    std::vector<VirtualCameraBase*> out;
    for (const Ref<VirtualCameraBase>& ref : R().active)
        if (VirtualCameraBase* c = ref.Get()) out.push_back(c);
    return out;
}

void VirtualCameraBase::OnEnable() {
    _activation = ++R().activations;
    // The counter starts at 0, so -2 matches neither the current update nor the one before it,
    // even before the first.
    _lastRigUpdate = -2;  // a camera that comes back has no previous frame to damp from
    R().active.emplace_back(this);
}

void VirtualCameraBase::OnDisable() {
    auto& active = R().active;
    // Also drops references whose camera no longer exists.
    std::erase_if(active, [this](const Ref<VirtualCameraBase>& r) { return r.Get() == this || !r; });
}

}  // namespace Engine
