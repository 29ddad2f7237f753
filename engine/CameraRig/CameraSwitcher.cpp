/*
 * Keeps the shown camera, an optional blend and the last output. Switch only sets up a change;
 * Update then runs the pipelines, steps the blend and refreshes the output. The cameras are
 * updated before the blend is read, because it takes their latest states.
 */
#include "engine/CameraRig/CameraSwitcher.h"

#include "engine/CameraRig/VirtualCameraBase.h"

namespace Engine {

void CameraSwitcher::Switch(VirtualCameraBase* to, const CameraBlendDefinition& blend) {
    VirtualCameraBase* from = _active.Get();
    if (to == from) return;
    _active = to;
    if (!to || !_hasOutput || blend.BlendTime() <= 0.0f) {
        _blend.reset();
        return;
    }
    // Midway through a blend, or once the old camera is gone, no single camera matches the screen,
    // so the last output becomes a fixed start.
    if (_blend || !from) {
        _blend.emplace(nullptr, _output, to, blend);  // from where the screen is now
    } else {
        _blend.emplace(from, from->State(), to, blend);
    }
}

void CameraSwitcher::Adopt(VirtualCameraBase* camera, const CameraState& output) {
    _active = camera;
    _blend.reset();
    _output = output;
    _hasOutput = true;
}

const CameraState& CameraSwitcher::Update(const Vector3& worldUp, float deltaTime) {
    VirtualCameraBase* active = _active.Get();
    if (!active) {
        _blend.reset();  // the camera blended to is gone: the screen holds what it showed last
        return _output;
    }
    if (_blend) {
        // A disabled camera is not updated, so the blend leaves from its last state.
        if (VirtualCameraBase* from = _blend->From(); from && from->IsActiveAndEnabled()) from->UpdateCameraState(worldUp, deltaTime);
        active->UpdateCameraState(worldUp, deltaTime);
        _blend->Advance(deltaTime);
        _output = _blend->State();
        _hasOutput = true;
        // Dropped only after its state is stored, so the finishing update still shows the blend's
        // result.
        if (_blend->IsComplete()) _blend.reset();
    } else {
        active->UpdateCameraState(worldUp, deltaTime);
        _output = active->State();
        _hasOutput = true;
    }
    return _output;
}

}  // namespace Engine
