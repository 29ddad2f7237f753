#pragma once

namespace Engine::detail {

// Engine-internal: the frame loop and the scene manager move the clock through these.
class TimeControl {
public:
    // Starts a frame that took `unscaledSeconds` of real (or virtual) time.
    static void BeginFrame(double unscaledSeconds);
    // Whether another fixed step is due for the scaled time accumulated so far.
    static bool FixedStepDue();
    static void BeginFixedStep();
    static void EndFixedStep();
    // Advances every clock by one fixed step outside any frame (harness fixed stepping).
    static void AdvanceForStandaloneFixedStep();
    static void MarkLevelLoaded();
    static void Reset();
};

}  // namespace Engine::detail
