#pragma once

#include <vector>

#include "engine/CameraRig/CameraStage.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/CameraRig/ComponentCache.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class CameraExtension;
class Transform;

// A camera the brain can show: it computes a camera state every rig update it takes part in, and the
// brain shows the live one of highest priority. Cameras below one that manages children (a
// state-driven camera) belong to it instead and take its follow and look-at targets when they have
// none of their own.
class VirtualCameraBase : public Component {
public:
    // Designer-set.
    int priority = 10;       // the enabled top-level camera of highest priority is live
    Ref<Transform> follow;   // what the body follows
    Ref<Transform> lookAt;   // what the aim looks at

    // Own targets, else the managing camera's.
    Transform* Follow() const;
    Transform* LookAt() const;
    // The camera that manages this one, or null for a top-level camera.
    VirtualCameraBase* ParentCamera() const;
    virtual bool ManagesChildren() const { return false; }

    // The state of the last rig update it took part in.
    const CameraState& State() const { return _state; }
    // Took part in the current rig update.
    bool IsLive() const;

    // Computes this rig update's state, once: further calls in the same update change nothing. The
    // delta time handed down is -1 when the camera did not take part in the previous update.
    void UpdateCameraState(const Vector3& worldUp, float deltaTime);
    // Every enabled extension on this camera, then on the cameras that manage it, after `stage` of
    // `vcam`'s run.
    void InvokePostPipelineStageCallback(VirtualCameraBase& vcam, CameraStage stage, CameraState& state, float deltaTime);

    // The enabled cameras on active objects, in the order they became so.
    static std::vector<VirtualCameraBase*> ActiveCameras();
    // Larger for a camera enabled later: among equal priorities the latest wins.
    long long ActivationOrder() const { return _activation; }
    // The brain begins a rig update.
    static void BeginRigUpdate();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void InternalUpdateCameraState(const Vector3& worldUp, float deltaTime) = 0;

    CameraState _state;  // run time

private:
    long long _activation = 0;
    long long _lastRigUpdate = -2;  // the rig update it last took part in
    ComponentCache<CameraExtension> _extensions;
};

}  // namespace Engine
