/*
 * Holds the list of playing effects: AddEffect restarts and lists them, and the noise stage ticks
 * them and removes those that have completed.
 */
#include "korvanta/Camera/CameraRigAdditiveEffectListener.h"

#include <algorithm>

#include "korvanta/Camera/AdditiveEffectBase.h"

namespace Korvanta::Camera {

void CameraRigAdditiveEffectListener::AddEffect(std::shared_ptr<AdditiveEffectBase> additiveEffect) {
    if (!additiveEffect) return;
    additiveEffect->Init();
    if (std::find(additiveEffects.begin(), additiveEffects.end(), additiveEffect) == additiveEffects.end())
        additiveEffects.push_back(std::move(additiveEffect));
}

void CameraRigAdditiveEffectListener::PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage,
                                                                Engine::CameraState& state, float deltaTime) {
    if (stage != Engine::CameraStage::Noise) return;
    // Walking backwards means an erase shifts only effects already ticked: of three, dropping
    // index 1 moves index 2 down to 1, and the loop goes on at 0.
    for (size_t i = additiveEffects.size(); i-- > 0;) {
        AdditiveEffectBase& effect = *additiveEffects[i];
        effect.Tick(state, deltaTime);
        if (effect.IsCompleted()) additiveEffects.erase(additiveEffects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Korvanta::Camera
