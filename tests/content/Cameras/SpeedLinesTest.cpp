// The race camera's speed lines in a race of the game's content: out of sight until the car's
// nitro burns, streaming past the camera while it burns, gone when it stops.

#include <gtest/gtest.h>

#include "engine/Particles/ParticleSystem.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Obstacle/SpeedLineController.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using RaceTesting::GameRace;

TEST(SpeedLines, StreamPastTheRaceCameraOnlyWhileTheNitroBurns) {
    Engine::Testing::Harness harness;
    GameRace game(harness, TestSupport::TestDataDirectory("SpeedLines"));
    ASSERT_TRUE(game.Start("Beginner_1"));
    const auto controllers = Engine::FindObjectsOfType<Korvanta::SpeedLineController>();
    ASSERT_EQ(controllers.size(), 1u) << "one, on the race's main camera";
    Engine::SceneObject* lines = controllers.front()->particleObject.Get();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(controllers.front()->GetSceneObject()->CompareTag("MainCamera"));
    EXPECT_FALSE(lines->ActiveSelf());

    Korvanta::EventManager::NitroUsing(true);
    harness.Step(20);
    EXPECT_TRUE(lines->ActiveSelf());
    EXPECT_GT(lines->GetComponent<Engine::ParticleSystem>()->ParticleCount(), 10);
    Korvanta::EventManager::NitroUsing(false);
    harness.Step();
    EXPECT_FALSE(lines->ActiveSelf());
}

}  // namespace
