#pragma once

#include "engine/CameraRig/CameraExtension.h"
#include "engine/Core/AnimationCurve.h"

namespace Korvanta::Camera {

// Moves the camera along its heading by the field of view it ends up with after every other effect
// (a wider view can move it closer so the vehicle keeps its size), smoothly at a share of dt per run.
class CameraRigZOffsetByFOVEffect : public Engine::CameraExtension {
public:
    // Editor-set.
    float minFOV = 60.0f;              // degrees read as curve time 0
    float maxFOV = 80.0f;              // degrees read as curve time 1 (equal to minFOV: always 0)
    Engine::AnimationCurve zOffsetCurve;  // metres along the heading (positive: ahead) over 0..1

    // Run time.
    float ExtraZOffsetValue() const { return extraZOffsetValue; }  // metres

    void PostPipelineStageCallback(Engine::VirtualCameraBase& vcam, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;

private:
    float extraZOffsetValue = 0.0f;  // metres
};

}  // namespace Korvanta::Camera
