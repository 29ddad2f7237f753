#pragma once

#include "korvanta/Core/SettingsController.h"

namespace Korvanta {

// Writes the scene's shadow settings into the render-pipeline settings of the quality level in
// force: when enabled and again after every quality change (each level has settings of its own).
class ShadowSettingsController : public SettingsController {
public:
    // Designer-set.
    float shadowDistance = 50.0f;  // metres from the camera that still get shadows
    int cascadeCount = 2;          // splits of that distance, 1..4
    float depthBias = 1.0f;        // shadow-map texels
    float normalBias = 1.0f;       // shadow-map texels
    float lastBorder = 0.2f;       // share of the last cascade over which shadows fade out

    void GetReferences() override {}
    void OnEnable() override;
    void ApplyChanges() override;
    void ApplyShadowSettings();
};

}  // namespace Korvanta
