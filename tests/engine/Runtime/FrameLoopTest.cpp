/*
 * Drives the engine with Testing::Harness and checks what runs when in a frame and how much time
 * each clock gains. Hooks, fixed-step systems, component callbacks and routines append their names
 * to g_order, and the order test compares the whole list after stepping. A Harness resets the
 * engine when it is built and again when it is destroyed, so a new one gives a test, or a single
 * case in a loop, a fresh start. Frame length comes from SetFrameDelta or else from the target
 * frame rate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/Routine.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

std::vector<std::string> g_order;

class FixedCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(FrameLoopTest, FixedStepsFollowScaledTime) {
    const struct {
        float scale;
        double unscaledSeconds;
        int expectedSteps;
        double expectedGameTime;
    } cases[] = {
        {1.0f, 1.0, 50, 1.0},
        {0.0f, 5.0, 0, 0.0},     // paused: no physics at all
        {0.01f, 100.0, 50, 1.0}, // slow motion: one hundredth of real time
        {2.0f, 1.0, 100, 2.0},
    };
    // A fixed step is 0.02 s of scaled time: 1 s at scale 2 is 2 s of game time and 100 steps,
    // while 100 s at scale 0.01 is 1 s and 50 steps.
    for (const auto& c : cases) {
        Testing::Harness h;
        auto* counter = SceneObject::Create("Counter")->AddComponent<FixedCounter>();
        Time::SetTimeScale(c.scale);
        h.StepSeconds(c.unscaledSeconds);
        // Within one step: 0.01f is a little less than a hundredth.
        EXPECT_NEAR(counter->steps, c.expectedSteps, 1) << "scale " << c.scale;
        EXPECT_NEAR(Time::GameTime(), c.expectedGameTime, 1e-6) << "scale " << c.scale;
        EXPECT_NEAR(Time::UnscaledTime(), c.unscaledSeconds, 1e-3) << "scale " << c.scale;
        EXPECT_NEAR(Time::RealtimeSinceStartup(), c.unscaledSeconds, 1e-3) << "scale " << c.scale;
    }
}

TEST(FrameLoopTest, LongFrameFeedsAtMostMaximumDeltaTimeOfSteps) {
    Testing::Harness h;
    h.SetFrameDelta(2.0);
    h.Step();
    // The 2 s frame is cut to 1/3 s, and 0.3333 / 0.02 = 16.7 leaves 16 whole steps. The unscaled
    // delta keeps the full 2 s.
    EXPECT_EQ(FrameLoop::FixedStepsLastFrame(), 16);  // 1/3 s of 0.02 s steps
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 2.0, 1e-6);
}

TEST(FrameLoopTest, HeadlessFrameLastsOneOverTargetFrameRate) {
    Testing::Harness h;
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(61);
    // 61 frames of 1/61 s make one second; at the default rate of 60 they would last 1.017 s and
    // miss the tolerance.
    h.Step(61);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-4);
    EXPECT_EQ(Time::FrameCount(), 61);
}

class OrderProbe : public Component {
public:
    void FixedUpdate() override {
        g_order.push_back("FixedUpdate");
        EXPECT_TRUE(Time::InFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
    }
    void Update() override {
        g_order.push_back("Update");
        // The count is already 1 inside the first frame's Update. Destroy takes effect late:
        // LateUpdate still runs, and OnDestroy comes after the EndOfFrame hooks.
        if (Time::FrameCount() == 1) {
            StartRoutine(Waits());
            Destroy(this);
        }
    }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
    void OnDestroy() override { g_order.push_back("OnDestroy"); }

    // Each await puts the rest off to a different point of the frame. Started on the probe, it
    // reaches none of its names, because the component is destroyed before the next frame.
    Routine Waits() {
        co_await NextFrame{};
        g_order.push_back("routine NextFrame");
        co_await WaitForEndOfFrame{};
        g_order.push_back("routine EndOfFrame");
        co_await WaitForFixedUpdate{};
        g_order.push_back("routine FixedUpdate");
    }
};

TEST(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    Testing::Harness h;
    h.SetFrameDelta(0.02);  // exactly one fixed step per frame
    std::vector<int> ids;
    auto add = [&](FrameStage stage, const char* name) {
        ids.push_back(FrameLoop::AddHook(stage, 0, [name] { g_order.push_back(name); }));
    };
    add(FrameStage::Input, "Input");
    add(FrameStage::PreUpdate, "PreUpdate");
    add(FrameStage::PostUpdate, "PostUpdate");
    add(FrameStage::PreRender, "PreRender");
    add(FrameStage::Render, "Render");
    add(FrameStage::EndOfFrame, "EndOfFrame");
    // Added first with order 10, yet it runs after wheels with order 5: the number decides, not
    // the order of adding.
    int physics = FrameLoop::AddFixedStepSystem(10, [](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        g_order.push_back("physics");
    });
    int wheels = FrameLoop::AddFixedStepSystem(5, [](float) { g_order.push_back("wheels"); });

    SceneObject::Create("Probe")->AddComponent<OrderProbe>();
    g_order.clear();
    h.Step();  // frame 1: Update starts the routine and destroys the probe at the end of the frame
    EXPECT_EQ(g_order, (std::vector<std::string>{"Input", "FixedUpdate", "wheels", "physics", "PreUpdate", "Update",
                                                 "PostUpdate", "LateUpdate", "PreRender", "Render", "EndOfFrame",
                                                 "OnDestroy"}));

    // The routine died with its component; run the waits again on a fresh object.
    class Host : public Component {};
    auto* host = SceneObject::Create("Host")->AddComponent<Host>();
    // The lambda object is gone once this statement ends while the routine lives on, so it must
    // capture nothing; g_order is reachable as a global.
    host->StartRoutine([]() -> Routine {
        co_await NextFrame{};
        g_order.push_back("routine NextFrame");
        co_await WaitForEndOfFrame{};
        g_order.push_back("routine EndOfFrame");
        co_await WaitForFixedUpdate{};
        g_order.push_back("routine FixedUpdate");
    }());
    g_order.clear();
    h.Step(2);
    // The wait for FixedUpdate begins at the end of the first frame, after that frame's fixed
    // step, so it ends in the second frame once the fixed-step systems have run.
    EXPECT_EQ(g_order, (std::vector<std::string>{"Input", "wheels", "physics", "PreUpdate", "routine NextFrame",
                                                 "PostUpdate", "PreRender", "Render", "routine EndOfFrame", "EndOfFrame",
                                                 "Input", "wheels", "physics", "routine FixedUpdate", "PreUpdate",
                                                 "PostUpdate", "PreRender", "Render", "EndOfFrame"}));
    for (int id : ids) FrameLoop::RemoveHook(id);
    FrameLoop::RemoveFixedStepSystem(physics);
    FrameLoop::RemoveFixedStepSystem(wheels);
}

TEST(FrameLoopTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    Testing::Harness h;
    int bad = FrameLoop::AddHook(FrameStage::PreUpdate, 0, [] { throw std::runtime_error("hook broke"); }, "broken hook");
    auto* counter = SceneObject::Create("Counter")->AddComponent<FixedCounter>();
    Testing::LogCapture log;
    h.SetFrameDelta(0.02);
    h.Step(3);
    // The hook stays registered after it throws and fails again in each of the three frames.
    EXPECT_EQ(log.Count(LogLevel::Error, "broken hook: hook broke"), 3);
    // Fixed steps come before PreUpdate in a frame, so the second and third show that the loop
    // survived the earlier throws.
    EXPECT_EQ(counter->steps, 3);
    FrameLoop::RemoveHook(bad);
}

TEST(FrameLoopTest, ResetGivesAFreshEngineAndRunsHooks) {
    int resets = 0;
    int id = RegisterResetHook([&] { ++resets; });
    {
        Testing::Harness h;
        EXPECT_EQ(resets, 1);
        Time::SetTimeScale(0.5f);
        Application::SetTargetFrameRate(30);
        SceneObject::Create("Leftover");
        h.Step(10);
    }
    EXPECT_EQ(resets, 2);
    Testing::Harness h;
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::GameTime(), 0.0f);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(SceneObject::Find("Leftover"), nullptr);
    // The hook refers to resets, a local, and must not outlive it.
    UnregisterResetHook(id);
}

}  // namespace
