#pragma once

#include <memory>
#include <vector>

#include "engine/CameraRig/CameraBlendDefinition.h"
#include "engine/CameraRig/CameraBlenderSettings.h"
#include "engine/CameraRig/CameraSwitcher.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class Camera;
class VirtualCameraBase;

// Sits on the object of a real camera and shows through it the live virtual camera: the enabled
// top-level one of highest priority (the latest enabled among equals), or a timeline's shot while one
// overrides it. A change of live camera blends by the custom blend set for the pair, else the default.
// Every update runs the pipelines of the cameras involved, then writes the pose to the camera's object
// and the lens to the camera.
class CameraBrain : public Component {
public:
    enum class UpdateMethod {
        ManualUpdate,  // only when game code calls ManualUpdate (the race's late step)
        LateUpdate,    // every frame in LateUpdate
    };

    // Designer-set.
    CameraBlendDefinition defaultBlend = CameraBlendDefinition::Over(CameraBlendDefinition::Style::EaseInOut, 2.0f);
    std::shared_ptr<CameraBlenderSettings> customBlends;
    UpdateMethod updateMethod = UpdateMethod::LateUpdate;
    bool ignoreTimeScale = false;  // true: blends and pipelines run on unscaled time
    Vector3 worldUp = Vector3::up();

    // One rig update, on this frame's delta time.
    void ManualUpdate();
    void LateUpdate() override;

    // A timeline shows camA, blended towards camB by weightB (0..1; camB may be null), in place of the
    // live camera. Answers the id to pass again (0 makes a new override) and to release.
    int SetCameraOverride(int overrideId, VirtualCameraBase* camA, VirtualCameraBase* camB, float weightB);
    void ReleaseCameraOverride(int overrideId);

    // The camera shown (blended to, while blending); null before the first update.
    VirtualCameraBase* ActiveVirtualCamera() const { return _switcher.Active(); }
    bool IsBlending() const { return _switcher.Blend() != nullptr; }
    const CameraBlend* ActiveBlend() const { return _switcher.Blend(); }
    const CameraState& CurrentCameraState() const { return _switcher.Output(); }
    // The camera on this object, or null.
    Camera* OutputCamera() const;

private:
    struct Override {
        int id = 0;
        Ref<VirtualCameraBase> a, b;
        float weightB = 0.0f;
    };

    static VirtualCameraBase* HighestPriorityCamera();
    CameraBlendDefinition BlendBetween(const VirtualCameraBase* from, const VirtualCameraBase* to) const;
    const Override* LiveOverride() const;
    void ShowOverride(const Override& o, float deltaTime);
    void PushToCamera();

    // Run time.
    std::vector<Override> _overrides;  // the last one added wins
    int _nextOverrideId = 1;
    CameraSwitcher _switcher;
};

}  // namespace Engine
