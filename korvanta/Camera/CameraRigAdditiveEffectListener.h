#pragma once

#include <memory>
#include <vector>

#include "engine/CameraRig/CameraExtension.h"

namespace Korvanta::Camera {

class AdditiveEffectBase;

// Plays the timed effects that other components start on its camera: at the noise stage of every
// pipeline run it ticks each one, from the last added to the first, and drops an effect in the run
// in which it completes (so it still gets that last tick).
class CameraRigAdditiveEffectListener : public Engine::CameraExtension {
public:
    // Run time: the effects now playing. The component that starts an effect keeps it too.
    std::vector<std::shared_ptr<AdditiveEffectBase>> additiveEffects;

    // Starts `additiveEffect` over (Init) and plays it. An effect already playing is started over in
    // its place rather than listed twice, so a restart never ticks it twice per run.
    void AddEffect(std::shared_ptr<AdditiveEffectBase> additiveEffect);

    void PostPipelineStageCallback(Engine::VirtualCameraBase& vcam, Engine::CameraStage stage, Engine::CameraState& state,
                                   float deltaTime) override;
};

}  // namespace Korvanta::Camera
