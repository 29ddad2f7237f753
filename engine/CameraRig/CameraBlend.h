#pragma once

#include "engine/CameraRig/CameraBlendDefinition.h"
#include "engine/CameraRig/CameraState.h"
#include "engine/Objects/Ref.h"

namespace Engine {

class VirtualCameraBase;

// A running blend from what was shown (a camera that may still be moving, or a fixed state when the
// blend began mid-way through another) to a camera.
class CameraBlend {
public:
    // `from` may be null: the blend then starts from `fromState` as it is.
    CameraBlend(VirtualCameraBase* from, const CameraState& fromState, VirtualCameraBase* to,
                const CameraBlendDefinition& definition);

    VirtualCameraBase* From() const { return _from.Get(); }
    VirtualCameraBase* To() const { return _to.Get(); }
    const CameraBlendDefinition& Definition() const { return _definition; }
    float Elapsed() const { return _elapsed; }        // seconds
    float Duration() const { return _definition.BlendTime(); }  // seconds
    // The new camera's share now, along the definition's curve.
    float Weight() const;
    bool IsComplete() const { return _elapsed >= Duration(); }

    void Advance(float deltaTime);  // a negative step (no previous frame) does not advance it
    // The mixed state, from both cameras' latest states (a camera gone leaves its last one).
    CameraState State();

private:
    Ref<VirtualCameraBase> _from;
    CameraState _fromState;  // the from side's last state
    Ref<VirtualCameraBase> _to;
    CameraState _toState;
    CameraBlendDefinition _definition;
    float _elapsed = 0.0f;   // seconds
};

}  // namespace Engine
