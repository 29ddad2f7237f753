#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/Templates/CrasherAim.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Lifecycle.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/Support/StartupFixture.h"
#include "tests/Support/VehicleDamageProbe.h"

namespace {

using Korvanta::EventManager;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int Vehicles() { return static_cast<int>(Engine::FindObjectsOfType<Korvanta::VehicleManager>(true).size()); }
int Crashers() { return static_cast<int>(Engine::FindObjectsOfType<Content::CrasherAim>(true).size()); }
// Every live scene object, and every component of the open scenes.
int SceneObjects() { return static_cast<int>(Engine::Lifecycle::ObjectCount()); }
int Components() { return static_cast<int>(Engine::FindObjectsOfType<Engine::Component>(true).size()); }

class GarageShow : public StartupTests::StartupFixture {};

// Ten minutes of the showroom as the main menu runs it, with every vehicle in turn (two crashes
// each, then the next one picked as the garage view picks it). Each crash dents the vehicle and
// hurts a part, each repair makes it whole; there is never more than one vehicle or one crasher,
// one repair follows each crasher, and a round over all vehicles leaves what it found: the same
// objects, and memory within 2 %.
TEST_F(GarageShow, TenMinutesOfCrashesOverEveryVehicleLeaveNothingBehind) {
    Boot();
    ASSERT_TRUE(StepUntil([] { return Crashers() == 1; }));
    const auto& vehicles = Korvanta::AllVehiclesHolderSO::Instance()->VehicleDatabases();
    ASSERT_EQ(vehicles.size(), 6u);

    int repairs = 0;
    const Engine::Delegate<void()> countRepair([&repairs] { ++repairs; });
    EventManager::OnVehicleRepaired += countRepair;
    int shown = 0;           // index of the vehicle on the stand
    int crashesOfThisOne = 0;
    int crashes = 0, crashersMade = 1, framesWithoutVehicle = 0, rounds = 0;
    Engine::Ref<Content::CrasherAim> crasher(Engine::FindObjectOfType<Content::CrasherAim>());
    DamageTesting::DamageState worst;  // of the crash going on
    std::string crasherName = crasher ? crasher->GetSceneObject()->GetName() : "";
    std::vector<int> objectsAtRound, componentsAtRound;
    std::vector<long> memoryAtRound;
    int lastRepairs = 0;
    const double end = Engine::Time::GameTimeAsDouble() + 600.0;
    while (Engine::Time::GameTimeAsDouble() < end) {
        harness.Step();
        ASSERT_LE(Vehicles(), 1) << "at " << Engine::Time::GameTime();
        ASSERT_LE(Crashers(), 1) << "at " << Engine::Time::GameTime();
        framesWithoutVehicle = Vehicles() == 0 ? framesWithoutVehicle + 1 : 0;
        ASSERT_LE(framesWithoutVehicle, 5) << "a picked vehicle arrives within a few frames";
        auto* vehicle = Engine::FindObjectOfType<Korvanta::VehicleManager>();
        if (auto* now = Engine::FindObjectOfType<Content::CrasherAim>(); now && now != crasher.Get()) {
            crasher = now;
            crasherName = now->GetSceneObject()->GetName();
            ++crashersMade;
            worst = {};
        }
        if (vehicle && crasher) {
            const DamageTesting::DamageState d = DamageTesting::DamageOf(*vehicle->VehicleDamageController());
            worst.movedVertices = std::max(worst.movedVertices, d.movedVertices);
            worst.hurtParts = std::max(worst.hurtParts, d.hurtParts);
        }
        if (repairs == lastRepairs) continue;
        // A repair has just happened: the crash before it left its marks, and now there are none.
        ASSERT_EQ(repairs, lastRepairs + 1);
        lastRepairs = repairs;
        ++crashes;
        ASSERT_NE(vehicle, nullptr);
        const std::string name = vehicle->GetSceneObject()->GetName();
        EXPECT_GT(worst.movedVertices, 0) << name << ", crash " << crashes << " by " << crasherName;
        EXPECT_GT(worst.hurtParts, 0) << name << ", crash " << crashes << " by " << crasherName;
        EXPECT_TRUE(DamageTesting::DamageOf(*vehicle->VehicleDamageController()).Untouched()) << name << " repaired";
        EXPECT_EQ(crashersMade, crashes) << "one crasher per repair";
        if (++crashesOfThisOne < 2) continue;
        // The next vehicle, picked the way the garage view picks it.
        crashesOfThisOne = 0;
        shown = (shown + 1) % static_cast<int>(vehicles.size());
        if (shown == 0) {
            ++rounds;
            harness.Step(2);  // the last one is gone and the first not yet back: the same moment each round
            objectsAtRound.push_back(SceneObjects());
            componentsAtRound.push_back(Components());
            memoryAtRound.push_back(ResidentBytes());
        }
        EventManager::PauseGarageCrashSimulation();
        EventManager::VehicleSpawnRequest(vehicles[static_cast<size_t>(shown)].Get());
        EventManager::PlayGarageCrashSimulation();
    }
    EventManager::OnVehicleRepaired -= countRepair;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    ASSERT_GE(rounds, 3) << "crashes: " << crashes;
    const long from = memoryAtRound[1], to = memoryAtRound.back();
    ::testing::Test::RecordProperty("crashes", crashes);
    ::testing::Test::RecordProperty("rounds", rounds);
    ::testing::Test::RecordProperty("objects_round_2", objectsAtRound[1]);
    ::testing::Test::RecordProperty("objects_last_round", objectsAtRound.back());
    ::testing::Test::RecordProperty("rss_round_2_kib", std::to_string(from / 1024));
    ::testing::Test::RecordProperty("rss_last_round_kib", std::to_string(to / 1024));
    EXPECT_EQ(objectsAtRound.back(), objectsAtRound[1]);
    EXPECT_EQ(componentsAtRound.back(), componentsAtRound[1]);
#ifndef __SANITIZE_ADDRESS__
    // (The address checker keeps freed memory in quarantine on purpose, so its resident memory says
    // nothing about leaks; it finds those itself.)
    EXPECT_LT(std::abs(static_cast<double>(to - from)), 0.02 * static_cast<double>(from))
        << "resident memory " << from / 1024 << " KiB after the second round, " << to / 1024 << " KiB after the last";
#endif
}

}  // namespace
