#pragma once

namespace Orvik {

// How the drift driver looks out for vehicles ahead (designer-set, part of a DriftAIConfigAsset).
struct DriftAIConfig {
    float ObstacleHitDistance = 15.0f;  // metres, length of the ray; 0 casts none
    float HitPointHeight = 0.5f;        // metres above the vehicle's origin, in its space, of the ray origin
    float HitDellayTime = 0.5f;         // seconds of game time between casts
};

}  // namespace Orvik
