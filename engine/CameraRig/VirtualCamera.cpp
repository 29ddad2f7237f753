/*
 * Builds a fresh camera state from the object, passes it through the pipeline components and
 * extensions, and stores the result. The components share that one state, so each stage sees what
 * the earlier ones wrote. Only the pose captured straight after the body and aim goes back to the
 * object, which is where the next run starts.
 */
#include "engine/CameraRig/VirtualCamera.h"

#include "engine/Objects/Lifecycle.h"
#include "engine/Objects/SceneObject.h"

namespace Engine {

CameraPipelineComponent* VirtualCamera::StageComponent(const std::vector<Ref<CameraPipelineComponent>>& all,
                                                       CameraStage stage) const {
    for (const Ref<CameraPipelineComponent>& ref : all) {
        CameraPipelineComponent* c = ref.Get();
        // A disabled or invalid component does not block its stage: the next one of the same stage
        // in the list is used, and null means the stage has none.
        if (c && c->Stage() == stage && c->Enabled() && c->IsValid()) return c;
    }
    return nullptr;
}

void VirtualCamera::InternalUpdateCameraState(const Vector3& worldUp, float deltaTime) {
    Transform& transform = *GetTransform();
    CameraState state;
    state.Lens = lens;
    state.ReferenceUp = worldUp;
    state.RawPosition = transform.Position();
    state.RawOrientation = transform.Rotation();
    if (Transform* target = LookAt()) {
        state.ReferenceLookAt = target->Position();
        state.HasLookAt = true;
    }

    const std::vector<Ref<CameraPipelineComponent>>& all = _pipeline.Get(*GetSceneObject());
    CameraPipelineComponent* body = StageComponent(all, CameraStage::Body);
    CameraPipelineComponent* aim = StageComponent(all, CameraStage::Aim);
    CameraPipelineComponent* noise = StageComponent(all, CameraStage::Noise);
    // These steps all finish before the first stage, so an orbit aim has turned the view by the
    // time a framing body backs off along it.
    for (CameraPipelineComponent* c : {body, aim, noise}) {
        if (c) Lifecycle::Guard(c, "camera pipeline", [&] { c->PrePipelineMutateCameraState(state, deltaTime); });
    }

    // The body's and aim's own results, before extensions add to them.
    Vector3 placed = state.RawPosition;
    Quaternion turned = state.RawOrientation;
    const struct {
        CameraStage stage;
        CameraPipelineComponent* component;
    } stages[] = {{CameraStage::Body, body}, {CameraStage::Aim, aim}, {CameraStage::Noise, noise}, {CameraStage::Finalize, nullptr}};
    for (const auto& s : stages) {
        if (s.component) Lifecycle::Guard(s.component, "camera pipeline", [&] { s.component->MutateCameraState(state, deltaTime); });
        // Taken before the extensions run. If the body puts the camera at height 5 and an
        // extension raises it by 1, the state holds 6 but the object gets 5.
        if (s.stage == CameraStage::Body) placed = state.RawPosition;
        if (s.stage == CameraStage::Aim) turned = state.RawOrientation;
        InvokePostPipelineStageCallback(*this, s.stage, state, deltaTime);
    }

    // Without a body the object's position is not written, so whatever else moves the object keeps
    // control of it.
    if (body) transform.SetPosition(placed);
    if (aim) transform.SetRotation(turned);
    _state = state;
}

}  // namespace Engine
