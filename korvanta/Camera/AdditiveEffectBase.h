#pragma once

namespace Engine {
struct CameraState;
}

namespace Korvanta::Camera {

// A timed effect a camera carries for a while (a shake, a push): started with Init, ticked by the
// camera's effect listener once per pipeline run at the noise stage, and dropped by the listener in
// the run in which it completes. It is a plain object held by the component that starts it; its
// editor-set values are edited with that component.
class AdditiveEffectBase {
public:
    virtual ~AdditiveEffectBase() = default;

    // Run time.
    float TimeElapsed = 0.0f;  // seconds since the effect was started (the pipeline's delta times as they come)
    // Editor-set.
    float Multiplier = 1.0f;   // scales what the effect adds

    // Starts the effect over.
    virtual void Init();
    virtual bool IsCompleted() const = 0;
    // One pipeline run of `deltaTime` seconds (negative when the camera had no previous run).
    virtual void Tick(Engine::CameraState& curState, float deltaTime);
};

}  // namespace Korvanta::Camera
