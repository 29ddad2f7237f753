#pragma once

namespace Engine {

// One axis of an orbit aim: an angle kept within limits, either set directly (no maximum speed) or
// turned by its input value at up to its maximum speed.
struct OrbitAxis {
    // Designer-set.
    float value = 0.0f;       // degrees
    float minValue = -180.0f; // degrees
    float maxValue = 180.0f;  // degrees
    bool wrap = false;        // past one limit it comes round at the other (a full circle) instead of stopping
    float maxSpeed = 300.0f;  // degrees per second at input 1; 0: the value is set directly by whoever drives the axis

    // Run time: what an input provider (or game code) feeds it, about -1..1.
    float inputAxisValue = 0.0f;

    // Turns by the input for `deltaTime` seconds (speed mode only), then brings the value within limits.
    void Update(float deltaTime);
    // The input back to rest.
    void Reset() { inputAxisValue = 0.0f; }
    // The value brought within its limits (or round them when wrapping).
    void Validate();
};

}  // namespace Engine
