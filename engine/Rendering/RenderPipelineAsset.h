#pragma once

#include <memory>
#include <string>

#include "engine/Objects/Object.h"

namespace Engine {

// The render-pipeline settings of one quality level. Designer-set values; the game's shadow
// settings write them at run time. The window backend clamps what it cannot use (a cascade count
// outside 1..4, a distance that is not a positive number turns shadows off).
class RenderPipelineAsset : public Object {
public:
    explicit RenderPipelineAsset(std::string name = {}) : Object(std::move(name)) {}

    float shadowDistance = 50.0f;          // metres from the camera that still get shadows
    int shadowCascadeCount = 1;            // 1..4 splits of that distance
    float shadowDepthBias = 1.0f;          // in shadow-map texels, pushes the test away from the light
    float shadowNormalBias = 1.0f;         // in shadow-map texels, along the surface normal
    float cascadeBorder = 0.2f;            // share of the last cascade over which shadows fade out
    int mainLightShadowmapResolution = 2048;  // pixels per side of the sun's shadow map
};

}  // namespace Engine
