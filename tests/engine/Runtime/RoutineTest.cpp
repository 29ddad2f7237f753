/*
 * Runs coroutine routines and delayed calls on a small component and checks when they resume, stop
 * or fail. Runner's routines append words to a log, so the order of execution can be compared as a
 * list of strings. Starting a routine executes its first part immediately, and Harness steps then
 * advance frames and game time to bring it past its waits. The fixture supplies one harness, one
 * object and one Runner per test, while the time-scale test builds its own for each row. Handles
 * show whether a routine still runs, and LogCapture counts the errors and warnings reported along
 * the way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Routine.h"
#include "engine/Runtime/RoutineScheduler.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine WaitScaled(float seconds) {
        co_await WaitForSeconds{seconds};
        log.push_back("scaled done");
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("real done");
    }
    Routine Ticker() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    // The throw sits after the wait, so it happens on resumption in a later frame. The exception
    // must then travel through the awaiting routine, since StartRoutine has long returned.
    Routine Inner(bool fail) {
        log.push_back("inner start");
        co_await NextFrame{};
        if (fail) throw std::runtime_error("inner failed");
        log.push_back("inner end");
    }
    // With catchIt false, an exception from Inner leaves this body at the co_await, so "outer end"
    // is never logged. With catchIt true, the body goes on after the catch block and does log it.
    Routine Outer(bool innerFails, bool catchIt) {
        log.push_back("outer start");
        if (catchIt) {
            try {
                co_await Inner(innerFails);
            } catch (const std::exception& e) {
                log.push_back(std::string("caught ") + e.what());
            }
        } else {
            co_await Inner(innerFails);
        }
        log.push_back("outer end");
    }
    // The stop request comes from inside the running body. The body carries on to its next
    // co_await, and is not resumed from there.
    Routine StopsItself() {
        log.push_back("before");
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("after");  // never reached
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The harness member is constructed before SetUp runs, so the object is created inside the
    // engine state it prepares. Both pointers are plain and must not be used once the object has
    // been destroyed.
    void SetUp() override {
        object = SceneObject::Create("Runner");
        runner = object->AddComponent<Runner>();
    }
    Testing::Harness h;
    SceneObject* object;
    Runner* runner;
};

TEST(RoutineTimeTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    const struct {
        float scale;
        double stepSeconds;
        bool scaledDone;
        bool realDone;
    } cases[] = {
        {1.0f, 0.95, false, false},
        {1.0f, 1.05, true, true},
        {0.0f, 10.0, false, true},
        {0.01f, 10.0, false, true},   // 0.1 s of game time
        {0.01f, 101.0, true, true},
    };
    // Every row gets its own harness and Runner, so no elapsed time or log entry carries over. At
    // scale 0.01, 10 real seconds give 0.1 s of game time, short of the 1 s wait, while 101 give
    // 1.01 s and end it.
    for (const auto& c : cases) {
        Testing::Harness fresh;
        auto* r = SceneObject::Create("R")->AddComponent<Runner>();
        Time::SetTimeScale(c.scale);
        r->StartRoutine(r->WaitScaled(1.0f));
        r->StartRoutine(r->WaitReal(1.0f));
        fresh.StepSeconds(c.stepSeconds);
        auto has = [&](const char* s) { return std::find(r->log.begin(), r->log.end(), s) != r->log.end(); };
        EXPECT_EQ(has("scaled done"), c.scaledDone) << "scale " << c.scale << " after " << c.stepSeconds;
        EXPECT_EQ(has("real done"), c.realDone) << "scale " << c.scale << " after " << c.stepSeconds;
    }
}

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    RoutineHandle handle = runner->StartRoutine(runner->Ticker());
    // The first tick is logged inside StartRoutine, before any step. Three steps add one each,
    // making four.
    EXPECT_EQ(runner->log.size(), 1u);
    EXPECT_TRUE(handle.IsRunning());
    h.Step(3);
    EXPECT_EQ(runner->log.size(), 4u);
    runner->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    h.Step(2);
    EXPECT_EQ(runner->log.size(), 4u);
}

TEST_F(RoutineTest, NestedRoutinesRunInnerFirstAndPassExceptionsOutward) {
    Testing::LogCapture capture;
    runner->StartRoutine(runner->Outer(false, false));
    // One step is enough for both levels: Inner resumes and ends, and Outer continues in the same
    // step instead of waiting for another frame.
    h.Step();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));

    runner->log.clear();
    runner->StartRoutine(runner->Outer(true, true));
    h.Step();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"outer start", "inner start", "caught inner failed", "outer end"}));
    // An exception caught inside a routine is not reported by the scheduler.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);

    runner->log.clear();
    RoutineHandle uncaught = runner->StartRoutine(runner->Outer(true, false));
    // This second routine shows that an uncaught exception ends only the routine it came from.
    RoutineHandle other = runner->StartRoutine(runner->Ticker());
    h.Step(2);
    EXPECT_FALSE(uncaught.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(capture.Count(LogLevel::Error, "routine of \"Runner\""), 1);
    EXPECT_TRUE(capture.Contains("inner failed"));
    EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "outer end"), 0);
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesButDisablingTheComponentDoesNot) {
    RoutineHandle a = runner->StartRoutine(runner->Ticker());
    runner->SetEnabled(false);
    h.Step();
    EXPECT_TRUE(a.IsRunning());
    // One tick came from the start and one from the step taken while the component was disabled.
    EXPECT_EQ(runner->log.size(), 2u);

    object->SetActive(false);
    EXPECT_FALSE(a.IsRunning());
    object->SetActive(true);  // not resumed by reactivation
    h.Step();
    EXPECT_EQ(runner->log.size(), 2u);

    RoutineHandle b = runner->StartRoutine(runner->Ticker());
    Destroy(object);
    // The destruction is given a step before it is checked. The count covers the whole scheduler,
    // so the routine stopped by deactivation must be gone too.
    h.Step();
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, ParentDeactivationStopsChildRoutinesAndInactiveObjectsRefuseNewOnes) {
    SceneObject* child = SceneObject::Create("Child", object->GetTransform());
    auto* r = child->AddComponent<Runner>();
    RoutineHandle handle = r->StartRoutine(r->Ticker());
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());

    Testing::LogCapture capture;
    RoutineHandle refused = r->StartRoutine(r->Ticker());
    // A refusal gives an invalid handle and one warning naming the object, not an exception.
    EXPECT_FALSE(refused.IsValid());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "\"Child\" is not active"), 1);
}

TEST_F(RoutineTest, RoutineMayStopItselfWhileRunning) {
    RoutineHandle handle = runner->StartRoutine(runner->StopsItself());
    // The stop happened before the first wait, so the handle already reads as not running when
    // StartRoutine returns.
    EXPECT_FALSE(handle.IsRunning());
    h.Step(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool ready = false;
    int checks = 0;
    // Coroutine parameters are kept in the coroutine's frame, so the condition survives
    // suspension. A capturing lambda used as the coroutine would lose its captures once the
    // temporary closure was gone. The log is held by pointer and must outlive the routine.
    struct Waiter {
        static Routine Run(std::function<bool()> condition, std::vector<std::string>* log) {
            co_await WaitUntil{std::move(condition)};
            log->push_back("ready");
        }
    };
    runner->StartRoutine(Waiter::Run([&] { ++checks; return ready; }, &runner->log));
    h.Step(3);
    // The count includes the start as well as the three steps, so there is no extra check when the
    // routine begins.
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(runner->log.empty());
    ready = true;
    h.Step();
    EXPECT_EQ(runner->log, (std::vector<std::string>{"ready"}));
}

TEST_F(RoutineTest, InvokeRunsAfterScaledDelayAndCancelsByKey) {
    int saves = 0, ticks = 0, other = 0;
    runner->Invoke([&] { ++saves; }, 0.5f, "save");
    runner->InvokeRepeating([&] { ++ticks; }, 0.1f, 0.2f, "tick");
    runner->Invoke([&] { ++other; }, 0.5f, "other");
    EXPECT_TRUE(runner->IsInvoking("save"));
    runner->CancelInvoke("other");
    EXPECT_FALSE(runner->IsInvoking("other"));
    // At 0.45 s the 0.5 s call is not yet due; the next 0.1 s takes the clock to 0.55 s, past it.
    h.StepSeconds(0.45);
    EXPECT_EQ(saves, 0);
    h.StepSeconds(0.1);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(runner->IsInvoking("save"));
    h.StepSeconds(0.5);  // 1.05 s in: ticks at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(ticks, 5);
    // Without a key, every pending call of the component is cancelled, including the repeating
    // one.
    runner->CancelInvoke();
    EXPECT_FALSE(runner->IsInvoking());
    h.StepSeconds(1.0);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(other, 0);
}

TEST_F(RoutineTest, FailingInvokedCallIsLoggedAndRepetitionGoesOn) {
    Testing::LogCapture capture;
    int calls = 0;
    runner->InvokeRepeating([&] { ++calls; throw std::runtime_error("bad call"); }, 0.0f, 0.1f);
    h.StepSeconds(0.35);
    // Calls are due at 0, 0.1, 0.2 and 0.3 s. The lower bound leaves room for how frames fall
    // around those times, and the next check still demands exactly one error per call.
    EXPECT_GE(calls, 3);
    EXPECT_EQ(capture.Count(LogLevel::Error, "bad call"), calls);
}

}  // namespace
