#pragma once

#include "engine/CameraRig/CameraExtension.h"
#include "engine/Objects/Ref.h"

namespace Korvanta::Common {
class FloatVariable;
}

namespace Korvanta::Camera {

// Rolls the camera by a shared angle (negated, scaled, limited), turning towards it by the shortest
// way at a share of the gap per run. It replaces the roll of the aim's orientation and keeps its
// pitch and yaw. Whatever writes the shared angle is set up by the scenes; unwritten it stays 0.
class CameraRigTiltEffect : public Engine::CameraExtension {
public:
    // Editor-set.
    Engine::Ref<Common::FloatVariable> tiltAngle;  // degrees; none reads as 0
    float smoothTime = 5.0f;                       // 1/s: share of the gap closed per pipeline second
    float angleMultiplier = 1.0f;
    float angleLimit = 40.0f;                      // degrees, the largest roll either way

    float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float value) { smoothTime = value; }
    float AngleMultiplier() const { return angleMultiplier; }
    void SetAngleMultiplier(float value) { angleMultiplier = value; }
    float AngleLimit() const { return angleLimit; }
    void SetAngleLimit(float value) { angleLimit = value; }

    // Run time.
    float PreviousZ() const { return _previousZ; }  // degrees of roll last applied

    void PostPipelineStageCallback(Engine::VirtualCameraBase& vcam, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;

private:
    float _previousZ = 0.0f;  // degrees
};

}  // namespace Korvanta::Camera
