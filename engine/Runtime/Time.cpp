/*
 * Keeps the engine's clock in one shared record that a frame, a fixed step and the getters read or
 * move. BeginFrame adds real time to the unscaled clock and a capped, scaled share of it to game
 * time. FixedStepDue and BeginFixedStep then let fixed time catch up in whole steps, and the
 * remainder carries over to later frames. While a fixed step is open, the scaled getters switch to
 * fixed values, so BeginFixedStep needs a matching EndFixedStep.
 */
#include "engine/Runtime/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Runtime/TimeControl.h"

namespace Engine {

namespace {

// Times are kept in double so that long runs do not lose the small frame steps.
struct Clock {
    double unscaledTime = 0;     // seconds
    double unscaledDelta = 0;    // seconds
    double gameTime = 0;         // seconds, scaled
    double delta = 0;            // seconds, scaled
    double fixedTime = 0;        // seconds, scaled time of the current or last fixed step
    double fixedDelta = 0.02;    // seconds
    double maximumDelta = 1.0 / 3.0;  // seconds
    double levelLoadTime = 0;    // seconds, scaled
    double timeScale = 1;
    long frameCount = 0;
    bool inFixed = false;
};

Clock g_clock;

}  // namespace

float Time::DeltaTime() { return static_cast<float>(g_clock.inFixed ? g_clock.fixedDelta : g_clock.delta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(g_clock.unscaledDelta); }
float Time::FixedDeltaTime() { return static_cast<float>(g_clock.fixedDelta); }
void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(seconds > 0.0001f)) {
        Log::Error("Time: fixed step must be longer than 0.0001 s; kept " + std::to_string(g_clock.fixedDelta));
        return;
    }
    g_clock.fixedDelta = seconds;
}
float Time::FixedUnscaledDeltaTime() {
    // A 0.02 s step at scale 0.5 takes 0.04 s of unscaled time; the test avoids dividing by zero.
    return g_clock.timeScale > 0 ? static_cast<float>(g_clock.fixedDelta / g_clock.timeScale) : 0.0f;
}
float Time::MaximumDeltaTime() { return static_cast<float>(g_clock.maximumDelta); }
void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0)) {
        Log::Error("Time: maximum frame time must be positive");
        return;
    }
    g_clock.maximumDelta = seconds;
}

float Time::TimeScale() { return static_cast<float>(g_clock.timeScale); }
void Time::SetTimeScale(float scale) {
    if (!(scale >= 0) || std::isinf(scale)) {
        Log::Error("Time: time scale must be a finite value >= 0; kept " + std::to_string(g_clock.timeScale));
        return;
    }
    g_clock.timeScale = scale;
}

float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() { return g_clock.inFixed ? g_clock.fixedTime : g_clock.gameTime; }
float Time::FixedTime() { return static_cast<float>(g_clock.fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(g_clock.unscaledTime); }
double Time::UnscaledTimeAsDouble() { return g_clock.unscaledTime; }
float Time::RealtimeSinceStartup() { return static_cast<float>(g_clock.unscaledTime); }
float Time::TimeSinceLevelLoad() { return static_cast<float>(GameTimeAsDouble() - g_clock.levelLoadTime); }
long Time::FrameCount() { return g_clock.frameCount; }
bool Time::InFixedTimeStep() { return g_clock.inFixed; }

namespace detail {

void TimeControl::BeginFrame(double unscaledSeconds) {
    // NaN or negative input becomes a frame of zero length, which still counts as a frame.
    if (!(unscaledSeconds >= 0)) unscaledSeconds = 0;
    ++g_clock.frameCount;
    g_clock.unscaledDelta = unscaledSeconds;
    g_clock.unscaledTime += unscaledSeconds;
    // The cap comes before the scale: a 1 s frame at scale 2 adds 2/3 s of game time, while
    // unscaled time gets the full second.
    g_clock.delta = std::min(unscaledSeconds, g_clock.maximumDelta) * g_clock.timeScale;
    g_clock.gameTime += g_clock.delta;
}

bool TimeControl::FixedStepDue() {
    // A small tolerance keeps 50 steps per second of 0.02 s from losing one to rounding.
    return g_clock.fixedTime + g_clock.fixedDelta <= g_clock.gameTime + 1e-9;
}

void TimeControl::BeginFixedStep() {
    g_clock.fixedTime += g_clock.fixedDelta;
    g_clock.inFixed = true;
}

void TimeControl::EndFixedStep() { g_clock.inFixed = false; }

void TimeControl::AdvanceForStandaloneFixedStep() {
    // Fixed time is left to BeginFixedStep, so game time keeps its lead over it once the step has
    // run. Time scale is not applied here.
    g_clock.gameTime += g_clock.fixedDelta;
    g_clock.unscaledTime += g_clock.fixedDelta;
}

void TimeControl::MarkLevelLoaded() { g_clock.levelLoadTime = g_clock.gameTime; }

// Also puts back the default step length, frame cap and time scale.
void TimeControl::Reset() { g_clock = Clock{}; }

}  // namespace detail

}  // namespace Engine
