// A race lost the way a timid player loses it: too slow over the jump, into the gap below it, until
// no respawn is left; then played on after the extra chance. What the HUD would raise (a respawn when
// its out-of-bounds countdown ends, the extra chance after its video) the test raises.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/UI/RacingScreens.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "tests/Support/GameRace.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/RouteFollower.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

using Engine::Vector3;
using Korvanta::EventManager;
using RaceTesting::GameRace;
using Strings = std::vector<std::string>;

float PartHealth() {
    float sum = 0;
    for (auto* part : GameRace::Car()->GetComponentsInChildren<Orvik::DamageableObject>(true)) sum += part->Health;
    return sum;
}

TEST(RaceLostOffTheRoad, NoRespawnLeftLosesAndTheExtraChanceRacesOnWithSoundAndDamage) {
    Engine::Testing::Harness harness;
    GameRace game(harness, TestSupport::TestDataDirectory("RacingScene"));
    ASSERT_TRUE(game.Start("Professional_2"));
    HubTesting::HubRecorder hub;
    Engine::AudioSource* engine = GameRace::GiveCarASound();
    Orvik::CarController* car = GameRace::Car();
    // Along the race's route, but at a crawl: the jump over the first gap needs speed.
    auto* driver = car->GetSceneObject()->AddComponent<RouteTesting::RouteFollower>();
    driver->car = car;
    driver->speedCap = 8.0f;
    for (const auto& w : Orvik::AIPath::FirstPath()->Waypoints) {
        driver->points.push_back(w.position());
        driver->limits.push_back(w.SpeedLimit);
    }
    car->SetCarControl(driver);

    // Each time the car drops into the gap, the respawn that the out-of-bounds countdown raises.
    int falls = 0;
    auto fall = [&] {
        const int before = hub.Count("OutOfBoundaries(100,true,2)");
        return game.StepUntil([&] { return hub.Count("OutOfBoundaries(100,true,2)") > before; }, 61 * 90);
    };
    for (; falls < 4; ++falls) {
        ASSERT_TRUE(fall()) << "fall " << falls + 1;
        EXPECT_FALSE(GameRace::Flow()->IsRaceFinished());
        EventManager::Respawn(false);
        harness.StepSeconds(0.3);
        driver->Restart();
        if (falls < 3) {
            EXPECT_LT(Vector3::Distance(car->GetTransform()->Position(), GameRace::CheckpointAt(0)), 2.0f) << "back before the jump";
        }
    }
    EXPECT_EQ(GameRace::Globals()->CurrentRespawnCount(), 0);
    EXPECT_EQ(hub.Count("RaceFinish(false,3)"), 1);
    EXPECT_EQ(GameRace::ScreenNode(), Content::RacingScreens::RaceLoseNode);
    const Strings events = GameRace::DesignEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "levels:6:fail_bounds"), 1);
    EXPECT_FALSE(engine->IsPlaying());

    EventManager::Respawn(true);
    harness.StepSeconds(0.3);
    EXPECT_EQ(GameRace::ScreenNode(), Content::RacingScreens::InRaceNode);
    EXPECT_EQ(GameRace::Globals()->CurrentRespawnCount(), 3);
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_LT(Vector3::Distance(car->GetTransform()->Position(), GameRace::CheckpointAt(0)), 2.0f) << "back before the jump";
    driver->Restart();

    // Into the gap once more, and down onto the sea bed: the crash counts.
    const float health = PartHealth();
    ASSERT_TRUE(fall());
    harness.StepSeconds(4);
    const float crashed = PartHealth();
    EXPECT_LT(crashed, health - 1.0f);
    EXPECT_FALSE(GameRace::Flow()->IsRaceFinished());
    // Put back, the car keeps its dents and its lost parts: only a repair restores them.
    EventManager::Respawn(false);
    harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(PartHealth(), crashed);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
