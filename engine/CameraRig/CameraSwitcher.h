#pragma once

#include <optional>

#include "engine/CameraRig/CameraBlend.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class VirtualCameraBase;

// Which camera is shown and the blend towards it, for the brain and for a state-driven camera.
class CameraSwitcher {
public:
    // Makes `to` the shown camera. With a blend time, and something shown before, a blend runs: from
    // the camera shown so far (still updated while it is enabled), or from where a blend under way
    // had got to.
    void Switch(VirtualCameraBase* to, const CameraBlendDefinition& blend);
    // Takes `camera` as shown, with `output` as what is on screen, without blending (a timeline shot).
    void Adopt(VirtualCameraBase* camera, const CameraState& output);
    // Updates the cameras involved and answers the state to show. Once the camera shown is gone, the
    // state stays what it was until another is switched to.
    const CameraState& Update(const Vector3& worldUp, float deltaTime);

    VirtualCameraBase* Active() const { return _active.Get(); }
    const CameraBlend* Blend() const { return _blend ? &*_blend : nullptr; }
    bool HasOutput() const { return _hasOutput; }
    const CameraState& Output() const { return _output; }

private:
    Ref<VirtualCameraBase> _active;
    std::optional<CameraBlend> _blend;
    CameraState _output;
    bool _hasOutput = false;
};

}  // namespace Engine
