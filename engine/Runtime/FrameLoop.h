#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// Points of the frame where other modules hook in. One frame runs, in order:
//   Input hooks (the scene manager's activations first) -> fixed steps -> PreUpdate hooks -> Update ->
//   routines waiting a frame/seconds -> PostUpdate hooks -> LateUpdate -> PreRender hooks -> Render
//   hooks -> routines waiting for the end of the frame -> EndOfFrame hooks -> deferred destroys.
// One fixed step runs FixedUpdate, then the fixed-step systems by order, then routines waiting for the
// fixed step.
enum class FrameStage {
    Input,       // read devices into the input controls
    PreUpdate,   // after the fixed steps, before any Update
    PostUpdate,  // after Update and the routines it resumed, before LateUpdate
    PreRender,   // after LateUpdate: cameras' before-render work
    Render,      // cameras render
    EndOfFrame,  // after the end-of-frame routines, before deferred destroys
};

enum class ClockMode {
    Virtual,  // each frame advances by the frame delta (1/TargetFrameRate or a test's override)
    Real,     // each frame advances by the real time since the previous frame (windowed runs)
};

class FrameLoop {
public:
    using Hook = std::function<void()>;
    using FixedStepSystem = std::function<void(float stepSeconds)>;

    // Runs one frame. Returns false when the frame could not run (already inside a frame).
    static bool RunFrame();
    // Runs only fixed steps (FixedUpdate, systems, fixed-step routines), each advancing the scaled and
    // unscaled clocks by the fixed step length; for physics tests that need no frames.
    static void RunFixedSteps(int count);

    // Hooks and systems are kept across engine resets; whoever adds one removes it by its id.
    // Lower order runs first; equal orders run in the order added.
    static int AddHook(FrameStage stage, int order, Hook hook, std::string name = {});
    static void RemoveHook(int id);
    // The physics module registers its wheel colliders and its step (with the callbacks) here.
    static int AddFixedStepSystem(int order, FixedStepSystem system, std::string name = {});
    static void RemoveFixedStepSystem(int id);

    static void SetClockMode(ClockMode mode);
    static ClockMode GetClockMode();
    // Virtual clock: fixed frame delta in seconds, or nullopt for 1/Application::TargetFrameRate().
    static void SetFrameDelta(std::optional<double> seconds);
    static double FrameDelta();  // seconds the next virtual frame will advance

    // Fixed steps run for the scaled time accumulated; each frame feeds at most MaximumDeltaTime
    // (1/3 s) of scaled time, so a long stall costs at most 17 steps at 0.02 s.
    static int FixedStepsLastFrame();
    static bool InFrame();

    // Clock and accumulator back to zero (engine reset).
    static void ResetClock();
};

}  // namespace Engine
