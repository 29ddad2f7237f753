/*
 * Copies the designer's shadow values into the current render pipeline, on enable and through the
 * base class's quality event.
 */
#include "korvanta/Core/ShadowSettingsController.h"

#include "engine/Rendering/QualitySettings.h"
#include "engine/Rendering/RenderPipelineAsset.h"

namespace Korvanta {

void ShadowSettingsController::OnEnable() {
    SettingsController::OnEnable();
    ApplyShadowSettings();
}

void ShadowSettingsController::ApplyChanges() { ApplyShadowSettings(); }

void ShadowSettingsController::ApplyShadowSettings() {
    // Fetched anew each time, because a quality change can put another level's pipeline settings
    // in force.
    Engine::RenderPipelineAsset& pipeline = *Engine::QualitySettings::RenderPipeline();
    pipeline.shadowDistance = shadowDistance;
    pipeline.shadowCascadeCount = cascadeCount;
    pipeline.shadowDepthBias = depthBias;
    pipeline.shadowNormalBias = normalBias;
    pipeline.cascadeBorder = lastBorder;
}

}  // namespace Korvanta
