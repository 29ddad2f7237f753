#pragma once

namespace Orvik {

// How a computer driver drives (designer-set, part of a configuration data asset).
struct BaseAIConfig {
    float MaxSpeed = 80.0f;                   // m/s, never aimed above
    float MinSpeed = 6.0f;                    // m/s, never aimed below (bends)
    float SetSteerAngleMultiplayer = 2.0f;    // steering per degree of aim angle, in shares of full lock
    float OffsetToTargetPoint = 5.0f;         // metres ahead of the progress the driver aims at
    float SpeedFactorToTargetPoint = 0.5f;    // seconds of speed added to that distance
    float OffsetTurnPrediction = 11.0f;       // metres ahead of the progress it looks for bends
    float SpeedFactorToTurnPrediction = 0.6f; // seconds of speed added to that distance
    float LookAngleSppedFactor = 30.0f;       // degrees of bend that halve the aimed speed
    float ReverseWaitTime = 2.0f;             // seconds stuck before backing out
    float ReverseTime = 2.0f;                 // seconds of backing out
    float BetweenReverseTimeForReset = 6.0f;  // seconds: stuck again sooner after backing out resets the car
};

}  // namespace Orvik
