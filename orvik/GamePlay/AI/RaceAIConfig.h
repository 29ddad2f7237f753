#pragma once

namespace Orvik {

// How the race driver looks out for other vehicles and makes room to pass them (designer-set, part
// of a RaceAIConfigAsset).
struct RaceAIConfig {
    float Aggressiveness = 0.5f;               // 0..1, share of its own target speed kept behind a vehicle ahead
    float ObstacleHitDistance = 15.0f;         // metres, length of the rays; 0 casts none
    float HitPointHeight = 0.5f;               // metres above the vehicle's origin, in its space, of the ray origins
    float ChangeHorizontalOffsetSpeed = 3.0f;  // m/s, sideways speed of the driving line at full rate
    float OffsetForMainHitPoints = 0.7f;       // metres outside the body at which the front corner rays start
    float OffsetForMainHitDirections = 0.8f;   // how much the front corner rays turn inwards, per metre of their start's offset
    float OffsetForAdditionalHitPoints = 1.2f; // metres outside the body at which the rear side rays start
    float MainHitDellayTime = 0.4f;            // seconds of game time between casts of the front rays
    float AdditionalHitDellayTime = 0.6f;      // seconds of game time between casts of the side rays
};

}  // namespace Orvik
