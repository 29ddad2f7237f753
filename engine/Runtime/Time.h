#pragma once

namespace Engine {

// The engine clock. Scaled values follow the time scale (0 stops them); unscaled values do not.
// Inside a fixed step, DeltaTime() answers the fixed step length and GameTime() the fixed-step time,
// so code shared between Update and FixedUpdate reads the time of the step it runs in.
class Time {
public:
    static float DeltaTime();            // seconds, scaled frame time (fixed step length inside a fixed step)
    static float UnscaledDeltaTime();    // seconds, real frame time of the virtual or real clock
    static float FixedDeltaTime();       // seconds, length of one fixed physics step (0.02 by default)
    static void SetFixedDeltaTime(float seconds);
    static float FixedUnscaledDeltaTime();  // seconds, fixed step length divided by the time scale (0 at scale 0)
    static float MaximumDeltaTime();     // seconds, longest scaled frame time fed to the fixed steps (1/3)
    static void SetMaximumDeltaTime(float seconds);

    static float TimeScale();            // multiplier of scaled time, >= 0
    static void SetTimeScale(float scale);

    static float GameTime();             // seconds of scaled time since start (fixed time inside a fixed step)
    static double GameTimeAsDouble();    // seconds, same as GameTime() without float rounding
    static float FixedTime();            // seconds of scaled time at the start of the current/last fixed step
    static float UnscaledTime();         // seconds of unscaled time since start, at the start of this frame
    static double UnscaledTimeAsDouble();
    static float RealtimeSinceStartup(); // seconds; headless equals the virtual unscaled clock
    static float TimeSinceLevelLoad();   // seconds of scaled time since the last single-mode scene activation
    static long FrameCount();            // frames begun since start (1 during the first frame)
    static bool InFixedTimeStep();       // true while FixedUpdate and the fixed-step systems run
};

}  // namespace Engine
