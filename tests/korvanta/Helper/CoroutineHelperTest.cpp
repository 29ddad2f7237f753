/*
 * Exercises starting coroutines through a static entry point that hands them to the current
 * CoroutineHelper. A runner becomes current through Init, with the latest call winning, and a
 * destroyed one counts as none. A shared counter shows whether the routine's body ran, and the
 * returned handle whether it was started.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Objects/SceneObject.h"
#include "engine/Scenes/SceneManager.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Helper/CoroutineHelper.h"

namespace {

using Engine::Testing::Harness;
using Korvanta::Helper::CoroutineHelper;

// The counter is a by-value shared_ptr, so the coroutine's frame keeps it alive for as long as the
// endless loop is suspended. Each resume adds one.
Engine::Routine CountFrames(std::shared_ptr<int> frames) {
    for (;;) {
        ++*frames;
        co_await Engine::NextFrame{};
    }
}

CoroutineHelper* MakeRunner(const char* name, bool persistent) {
    Engine::SceneObject* root = Harness::CreateObject(name);
    // Persistence is set on the whole object, so the component added next survives a single-mode
    // load with it.
    if (persistent) Engine::DontDestroyOnLoad(root);
    return root->AddComponent<CoroutineHelper>();
}

TEST(CoroutineHelper, RoutinesRunOnTheLatestRunnerAndSurviveSceneChanges) {
    Harness h;
    Engine::SceneManager::Register("Elsewhere", [](Engine::Scene) { Engine::SceneObject::Create("Thing"); });
    CoroutineHelper* early = MakeRunner("Early", false);
    CoroutineHelper* root = MakeRunner("Root", true);
    early->Init();
    root->Init();  // takes over
    EXPECT_EQ(CoroutineHelper::Instance(), root);

    auto frames = std::make_shared<int>(0);
    Engine::RoutineHandle handle = CoroutineHelper::_StartCoroutine(CountFrames(frames));
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(*frames, 1);  // runs at once up to its first wait

    // A single-mode load destroys the non-persistent runner but not the routine on the root.
    Engine::SceneManager::LoadSceneAsync("Elsewhere", Engine::LoadSceneMode::Single);
    h.Step(4);
    ASSERT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Elsewhere");
    EXPECT_TRUE(handle.IsRunning());
    // The immediate first run gave 1, so reaching 4 takes at least three resumes across the load.
    EXPECT_GE(*frames, 4);
}

TEST(CoroutineHelper, WithoutARunnerNothingStartsAndTheFailureIsLogged) {
    Harness h;
    Engine::Testing::LogCapture log;
    auto frames = std::make_shared<int>(0);
    EXPECT_FALSE(CoroutineHelper::_StartCoroutine(CountFrames(frames)).IsValid());

    CoroutineHelper* runner = MakeRunner("Root", false);
    runner->Init();
    Engine::Destroy(runner->GetSceneObject());
    h.Step();
    EXPECT_FALSE(CoroutineHelper::_StartCoroutine(CountFrames(frames)).IsValid());  // destroyed runner counts as none

    // With a runner the first increment happens at once, so 0 shows that neither body was entered.
    // The two errors are one for no runner yet and one for the destroyed runner.
    EXPECT_EQ(*frames, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "CoroutineHelper"), 2);
}

}  // namespace
