// Free-roam play time: the racing scene's clock of scaled game time, and the total it hands the
// analytics when the player leaves free roam from the pause view.

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime/Time.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/InRace/FreeRoamPlaytime.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Korvanta::FreeRoamPlaytime;
using RaceTesting::GameRace;

class FreeRoamTime : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start("FreeRoam_1")); }

    // Frames of a quarter of a second, for `seconds` of real time.
    void Play(double seconds) {
        harness.SetFrameDelta(0.25);
        harness.StepSeconds(seconds);
        harness.ResetFrameDelta();
    }
    static float Total() { return GameRace::Globals()->FreeRoamStartTime(); }

    Engine::Testing::Harness harness;
    GameRace game{harness, TestSupport::TestDataDirectory("FreeRoamTime")};
};

TEST_F(FreeRoamTime, OnlyScaledGameTimeCountsAndEachCallAddsTheWholeTimeAgain) {
    FreeRoamPlaytime* clock = FreeRoamPlaytime::Instance();
    ASSERT_NE(clock, nullptr);
    const float since = static_cast<float>(Engine::Time::GameTimeAsDouble()) - clock->StartTime();  // loading and the drive in
    Korvanta::TimeManager* time = Korvanta::TimeManager::Instance();
    Play(10);
    time->PauseTime();
    Play(20);
    time->SlowTime();
    Play(10);
    time->ReleaseTime();
    clock->CalculatePlaytime();
    const float once = Total();
    EXPECT_NEAR(once, since + 10.0f + 0.1f, 0.3f) << "a pause adds nothing, the race end's slow motion next to nothing";
    clock->CalculatePlaytime();
    EXPECT_NEAR(Total(), 2 * once, 1e-3f);
}

// What the pause view's home button does in free roam, after a drive of a given length: the total
// is reported in its bucket and cleared.
TEST_F(FreeRoamTime, TheTotalReachesItsBucketWhenThePlayerLeaves) {
    const std::pair<double, const char*> drives[] = {{40, "free_roam_0_1"}, {100, "free_roam_1_3"}, {200, "free_roam_3_5"}, {320, "free_roam_5_"}};
    double played = Engine::Time::GameTimeAsDouble() - FreeRoamPlaytime::Instance()->StartTime();
    for (const auto& [seconds, bucket] : drives) {
        SCOPED_TRACE(bucket);
        Play(seconds - played);
        played = seconds;
        std::filesystem::remove(Engine::ServiceRecord::FilePath());
        FreeRoamPlaytime::Instance()->CalculatePlaytime();
        Korvanta::AnalyticsManager::Instance()->LogFreeRoam(Total());
        const auto lines = TestSupport::ServiceRecordLines(Engine::ServiceRecord::FilePath(), "gameAnalytics", "SetCustomDimension01");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["arguments"]["dimension"], bucket);
        GameRace::Globals()->SetFreeRoamStartTime(0);
    }
    // The main menu clears it too, whatever was left.
    GameRace::Globals()->SetFreeRoamStartTime(12);
    GameRace::Scenes()->LoadMainScene();
    ASSERT_TRUE(game.StepUntil([] { return GameRace::Scenes()->GetActiveScene() == Korvanta::GlobalSceneManager::ActiveScene::MainMenu; }));
    EXPECT_EQ(Total(), 0.0f);
}

}  // namespace
