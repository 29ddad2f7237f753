/*
 * Exercises how two managers pick their shared instance and how the time manager drives the
 * engine's global time scale. The tests start with a Harness, put managers on fresh scene objects,
 * call Init by hand where needed and read the static Instance. ReferenceManager keeps the first
 * live instance, while TimeManager hands over to the latest Init. Destruction is deferred, so a
 * Harness step has to run between Destroy and a check that expects null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Core/TimeManager.h"

namespace {

using Engine::Testing::Harness;
using Korvanta::EventManager;
using Korvanta::ReferenceManager;
using Korvanta::TimeManager;

// Adding the component does not make it the instance: Instance() is still null after two of these
// calls, so the order of the later Init calls alone decides who wins.
template <class T>
T* MakeOnObject(const char* name) {
    return Harness::CreateObject(name)->AddComponent<T>();
}

TEST(ReferenceManager, FirstLiveInstanceWinsAndADestroyedOneCountsAsNone) {
    Harness h;
    auto* first = MakeOnObject<ReferenceManager>("Root A");
    auto* second = MakeOnObject<ReferenceManager>("Root B");
    EXPECT_EQ(ReferenceManager::Instance(), nullptr);

    first->Init();
    second->Init();
    EXPECT_EQ(ReferenceManager::Instance(), first);

    // Destroy is deferred: until the frame ends the first one still counts.
    Engine::Destroy(first->GetSceneObject());
    // This Init is refused because the first manager still counts, and it is not remembered: after
    // the step Instance() is null until Init is called once more.
    second->Init();
    EXPECT_EQ(ReferenceManager::Instance(), first);

    h.Step();
    EXPECT_EQ(ReferenceManager::Instance(), nullptr);  // not a dangling pointer
    second->Init();
    EXPECT_EQ(ReferenceManager::Instance(), second);
}

TEST(ReferenceManager, LinkedManagerReadsNullOnceDestroyed) {
    Harness h;
    auto* refs = MakeOnObject<ReferenceManager>("Root");
    auto* time = MakeOnObject<TimeManager>("Time");
    refs->SetTimeManager(time);
    EXPECT_EQ(refs->TimeManager(), time);
    EXPECT_EQ(refs->GlobalSceneManager(), nullptr);  // unlinked
    Engine::Destroy(time->GetSceneObject());
    h.Step();
    EXPECT_EQ(refs->TimeManager(), nullptr);
}

TEST(TimeManager, LatestInitTakesOver) {
    Harness h;
    auto* first = MakeOnObject<TimeManager>("A");
    auto* second = MakeOnObject<TimeManager>("B");
    first->Init();
    EXPECT_EQ(TimeManager::Instance(), first);
    second->Init();
    EXPECT_EQ(TimeManager::Instance(), second);
    Engine::Destroy(second->GetSceneObject());
    h.Step();
    EXPECT_EQ(TimeManager::Instance(), nullptr);
}

TEST(TimeManager, PauseDuringSlowMotionKeepsTheFlagAndReleaseGoesBackToOne) {
    Harness h;
    auto* tm = MakeOnObject<TimeManager>("Time");
    tm->Init();
    EXPECT_FALSE(tm->IsSlowTime());

    tm->SlowTime();
    EXPECT_TRUE(tm->IsSlowTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.01f);

    tm->PauseTime();
    EXPECT_TRUE(tm->IsSlowTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    // Sampled after the pause has set the scale to 0, so the five steps that follow must add
    // nothing.
    const float before = Engine::Time::GameTime();
    h.Step(5);
    EXPECT_FLOAT_EQ(Engine::Time::GameTime(), before);  // paused game time stands still

    // The scale was 0.01 before the pause, yet release gives 1: the slow motion is not resumed.
    tm->ReleaseTime();
    EXPECT_FALSE(tm->IsSlowTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);

    tm->PauseTime();  // a pause from running leaves the flag off
    EXPECT_FALSE(tm->IsSlowTime());
}

TEST(TimeManager, SlowTimeForRaceEndRaisesAfterTheScaleIsSet) {
    Harness h;
    auto* tm = MakeOnObject<TimeManager>("Time");

    tm->SlowTimeForRaceEnd();  // nobody listening: only the flag and the scale change
    EXPECT_TRUE(tm->IsSlowTime());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.01f);
    // Puts the scale back to 1, so the 0.01 heard below must have been set by the second call.
    tm->ReleaseTime();

    std::vector<std::pair<bool, float>> heard;  // (argument, scale at that moment)
    // The named delegate lets the same listener be removed later. OnSlowTime is static and the
    // lambda holds a reference to the local vector, so it must come off before the test returns.
    Engine::Delegate<void(bool)> listener([&heard](bool active) { heard.emplace_back(active, Engine::Time::TimeScale()); });
    EventManager::OnSlowTime += listener;
    tm->SlowTimeForRaceEnd();
    tm->SlowTime();  // plain slow motion does not announce itself
    EventManager::OnSlowTime -= listener;

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].first);
    EXPECT_FLOAT_EQ(heard[0].second, 0.01f);
}

}  // namespace
