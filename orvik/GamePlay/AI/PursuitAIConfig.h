#pragma once

namespace Orvik {

// How the pursuit driver looks for its target (designer-set, part of a PursuitAIConfigAsset).
struct PursuitAIConfig {
    int ObstacleHitMask = 179457;              // layers that block the sight of the target (0, 8, 10, 11, 12, 13, 15, 17)
    float HitPointHeight = 0.5f;               // metres above the vehicle's position of the sight ray
    float VisibilityArea = 150.0f;             // metres: how far it can see the target
    float VisibilityAreaIgnoreObstacle = 30.0f;  // metres: closer than this it notices the target through anything
    float HitDellayTime = 5.0f;                // seconds of game time between sight checks
};

}  // namespace Orvik
