#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Templates/EffectTemplates.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "orvik/GamePlay/Wheel.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/RaceContext.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Korvanta::EventManager;
using Korvanta::VehicleManager;

// A content car standing still in the air (kinematic, so only the test moves it), its manager
// enabled in a race unless the test says otherwise.
class VehicleManagerTest : public ::testing::Test {
protected:
    VehicleManager* Spawn(bool inRace = true, Korvanta::RaceCategory category = Korvanta::RaceCategory::Beginner) {
        if (inRace) race.EnterRace(category);
        SceneObject* root = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 5, 20});
        manager = root->GetComponent<VehicleManager>();
        car = manager->CarController();
        car->RB()->SetIsKinematic(true);
        harness.Step();
        return manager;
    }
    void Roll(float degrees) { car->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 0, degrees)); }
    // The owner's per-frame call, `seconds` of frames of 1/8 s (a length floats add up exactly).
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 8 + 0.5f); ++i) manager->UpdateInit(0.125f);
    }

    struct Registered {
        Registered() { Content::RegisterAll(); }
    };

    Engine::Testing::Harness harness;
    Registered registered;
    RaceTesting::RaceContext race;
    HubTesting::HubRecorder hub;
    VehicleManager* manager = nullptr;
    Orvik::CarController* car = nullptr;
};

TEST_F(VehicleManagerTest, TheContentCarCarriesAManagerLinkedToItsParts) {
    Spawn();
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{"VehicleSpawned(object)"});
    EXPECT_EQ(manager->VehicleDamageController(), car->GetComponent<Orvik::VehicleDamageController>());
    EXPECT_EQ(manager->wheels.size(), 4u);
    EXPECT_TRUE(manager->engine);
    EXPECT_TRUE(manager->BodyMeshRenderer());
    EXPECT_TRUE(manager->VehicleSoundManager());
    EXPECT_GE(manager->DetachableObjects().size(), 2u);
    ASSERT_TRUE(manager->VehicleDatabase());
    EXPECT_EQ(manager->VehicleDatabase()->ID(), "hatch");
}

// Rolls, each held for the given seconds of frames, and the stuck events they raise; the timer
// keeps what it counted while the car was upright.
TEST_F(VehicleManagerTest, UpsideDownCountsRollsStrictlyBetween60And300Degrees) {
    struct Case {
        std::vector<std::pair<float, float>> rolls;  // degrees, seconds
        int raises;
    };
    const std::vector<Case> cases = {
        {{{180, 1.0f}}, 1},
        {{{180, 3.0f}}, 3},
        {{{59.9f, 2.0f}}, 0},  // a stored rotation reads back a hair off the angle set: the bounds are tested just beside them
        {{{300.1f, 2.0f}}, 0},
        {{{60.1f, 1.0f}}, 1},
        {{{299.9f, 1.0f}}, 1},
        {{{61, 1.0f}}, 1},
        {{{180, 0.625f}, {0, 5.0f}, {180, 0.375f}}, 1},
        {{{180, 0.625f}, {0, 5.0f}}, 0},
    };
    Spawn();
    for (const Case& c : cases) {
        hub.Clear();
        for (const auto& [roll, seconds] : c.rolls) {
            Roll(roll);
            Frames(seconds);
        }
        EXPECT_EQ(hub.Count("VehicleIsStuck"), c.raises) << c.rolls.front().first << " for " << c.rolls.front().second << " s";
        Roll(0);
        // Start the next case from an empty timer: one more second on the roof fires and clears it.
        if (manager->TimerForUpsideDown() > 0) {
            Roll(180);
            while (manager->TimerForUpsideDown() > 0) manager->UpdateInit(0.125f);
            Roll(0);
        }
    }
}

TEST_F(VehicleManagerTest, FullThrottleWithoutMovingIsStuckOnlyOutsideWorldZMinus5To5) {
    Spawn();
    car->GetTransform()->SetPosition({0, 5, 2});
    car->CurrentAcceleration = 1;
    Frames(10);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 0) << "z = 2";
    car->GetTransform()->SetPosition({0, 5, 6});
    Frames(2.875f);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 0);
    Frames(0.125f);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 1) << "after 3 s at z = 6";
    car->CurrentAcceleration = 0.5f;
    Frames(5);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 1) << "half throttle is not stuck";
}

TEST_F(VehicleManagerTest, EngineWearRaisesTheRepairNeedUntilARepairClearsIt) {
    Spawn();
    Orvik::DamageableObject* engine = manager->engine.Get();
    const float full = engine->InitHealth;
    engine->SetDamage(full * 0.2f);  // 80 %
    EXPECT_EQ(hub.Count("VehicleDamaged"), 0);
    engine->SetDamage(full * 0.1f);  // 70 %
    engine->SetDamage(full * 0.01f);
    EXPECT_EQ(hub.Count("VehicleDamaged"), 2) << "every change at or below 75 % raises it";
    EXPECT_TRUE(manager->IsRequireRepair());
    Roll(180);
    Frames(3);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 0) << "the checks wait while the vehicle needs repair";
    hub.Clear();
    engine->RestoreObject();
    EXPECT_TRUE(hub.Raises().empty()) << "a restore to 100 % raises nothing";
    EventManager::VehicleRepaired();
    EXPECT_FALSE(manager->IsRequireRepair());
    Frames(1);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 1);
}

// The parts are read at each damage event: a second detached panel raises the need once, a worn
// wheel once more in the same event; a wheel that dies raises it by itself.
TEST_F(VehicleManagerTest, DetachedPanelsAndWornOrDeadWheelsNeedRepair) {
    Spawn();
    auto* damage = manager->VehicleDamageController();
    const auto& panels = manager->DetachableObjects();
    auto detach = [](Orvik::DetachableObject* part) {
        part->SetAsLoose();
        part->OnJointBreak(0);
    };
    detach(panels[0].Get());
    damage->OnDamageAction.Invoke(Orvik::DamageData{});
    EXPECT_EQ(hub.Count("VehicleDamaged"), 0) << "one panel off";
    detach(panels[1].Get());
    damage->OnDamageAction.Invoke(Orvik::DamageData{});
    EXPECT_EQ(hub.Count("VehicleDamaged"), 1);
    Orvik::Wheel* wheel = manager->wheels[2].Get();
    wheel->SetDamage(wheel->InitHealth * 0.6f);
    hub.Clear();
    damage->OnDamageAction.Invoke(Orvik::DamageData{});
    EXPECT_EQ(hub.Count("VehicleDamaged"), 2) << "the panels and the wheel";
    hub.Clear();
    wheel->Kill();
    EXPECT_EQ(hub.Count("VehicleDamaged"), 1);
}

// The race end stops the checks and the damage; an extra chance may bring both back.
TEST_F(VehicleManagerTest, TheRaceEndStopsChecksAndDamageUntilTheRaceGoesOn) {
    Spawn();
    auto* damage = manager->VehicleDamageController();
    EventManager::RaceFinish(false, Korvanta::RaceFinishType::FailRepair);
    EventManager::SlowTime(true);
    EXPECT_EQ(damage->DamageFactor, 0.0f);
    Roll(180);
    Frames(2);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 0);
    EventManager::SlowTime(false);
    EXPECT_EQ(damage->DamageFactor, 0.0f) << "slow time ending changes nothing";

    manager->ClearRaceFinished();
    manager->RestoreRaceDamageFactor();
    EXPECT_EQ(damage->DamageFactor, 1.0f);
    Frames(1);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 1);

    EventManager::OutOfBoundariesIsActive(true);
    Frames(2);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 1) << "the out-of-bounds countdown pauses the checks";
    EventManager::OutOfBoundariesIsActive(false);
    Frames(1);
    EXPECT_EQ(hub.Count("VehicleIsStuck"), 2);
}

TEST_F(VehicleManagerTest, FreeRoamLowersTheCentreOfMassAndSoftensDamage) {
    Spawn(true, Korvanta::RaceCategory::FreeRoam);
    auto* damage = manager->VehicleDamageController();
    EXPECT_FLOAT_EQ(damage->DamageFactor, 0.8f);
    EXPECT_EQ(car->RB()->CenterOfMass(), manager->freeRoamCOMPosition);
    EXPECT_EQ(manager->comTransform->LocalPosition(), manager->freeRoamCOMPosition);
    EventManager::SlowTime(true);
    manager->RestoreRaceDamageFactor();
    EXPECT_FLOAT_EQ(damage->DamageFactor, 0.8f);
}

// Outside a race (the garage) the vehicle announces itself and nothing else: no handler is hooked
// and its effects object is off.
TEST_F(VehicleManagerTest, InTheGarageOnlyTheAnnouncementHappens) {
    Engine::Templates::Register("Vehicle_with_effects", [](SceneObject& root) {
        Content::BuildVehicle(root, *Content::FindVehicleDescription("hatch"));
        auto* vfx = SceneObject::Create("VFX", root.GetTransform());
        root.GetComponent<VehicleManager>()->carVFX = vfx;
    });
    race.EnterMainMenu();
    const std::size_t raceFinishHandlers = EventManager::OnRaceFinish.Count();
    SceneObject* root = Engine::Instantiate("Vehicle_with_effects", {0, 5, 0});
    manager = root->GetComponent<VehicleManager>();
    EXPECT_EQ(hub.Raises(), std::vector<std::string>{"VehicleSpawned(object)"});
    EXPECT_FALSE(manager->carVFX->ActiveSelf());
    EXPECT_EQ(EventManager::OnRaceFinish.Count(), raceFinishHandlers);
    EXPECT_EQ(manager->engine->OnChangeHealthAction.Count(), 1u) << "the engine smoke of the car's effects alone";
    manager->engine->SetDamage(manager->engine->InitHealth * 0.5f);
    EXPECT_EQ(hub.Count("VehicleDamaged"), 0);
}

// What it joined when enabled in a race it leaves when disabled, also once the scene flow has
// moved on, and the sound manager stops following the camera.
TEST_F(VehicleManagerTest, DisablingLeavesEveryListItJoined) {
    auto hubCounts = [] {
        return std::vector<std::size_t>{EventManager::OnVehicleRepaired.Count(), EventManager::OnRaceFinish.Count(),
                                        EventManager::OnOutOfBoundariesIsActive.Count(), EventManager::OnSlowTime.Count(),
                                        EventManager::OnCameraUnfollow.Count()};
    };
    const std::vector<std::size_t> before = hubCounts();
    Spawn();
    manager->Init();
    ASSERT_EQ(EventManager::OnCameraUnfollow.Count(), before.back() + 1);
    race.EnterMainMenu();
    manager->SetEnabled(false);
    EXPECT_EQ(hubCounts(), before);
    EXPECT_EQ(manager->engine->OnChangeHealthAction.Count(), 1u) << "the engine smoke of the car's effects alone";
    EXPECT_EQ(manager->VehicleDamageController()->OnDamageAction.Count(), 0u);
    for (const auto& wheel : manager->wheels) EXPECT_EQ(wheel->OnDeathAction.Count(), 0u);
}

TEST_F(VehicleManagerTest, AMineThrowsTheCarUpDamagesItAndASecondOneAtOnceDoesNothing) {
    Spawn();
    car->RB()->SetIsKinematic(false);
    Orvik::DamageableObject* engine = manager->engine.Get();
    // A mine under the engine, wherever the car is by then.
    auto blastAt = [&] {
        return Orvik::DamageData{engine->GetTransform()->Position() + Vector3{0, -0.5f, 0}, {0, 40, 0}, {0, 1, 0}, 1, 1};
    };
    const Orvik::DamageData blast = blastAt();
    manager->Explode(blast);
    EXPECT_GT(car->RB()->Velocity().y, 3.0f);
    harness.StepFixed(1);
    EXPECT_LT(engine->Health, engine->InitHealth) << "the blast's damage is applied at the next step";
    const float health = engine->Health;
    const float up = car->RB()->Velocity().y;
    manager->Explode(blast);
    EXPECT_FLOAT_EQ(car->RB()->Velocity().y, up);
    harness.StepFixed(1);
    EXPECT_EQ(engine->Health, health);
    EXPECT_NE(SceneObject::Find(Content::ExplosionEffectKey), nullptr);
    harness.StepSeconds(0.6);
    manager->Explode(blastAt());
    harness.StepFixed(1);
    EXPECT_LT(engine->Health, health) << "half a second later a mine counts again";
    harness.StepSeconds(3.5);
    EXPECT_EQ(SceneObject::Find(Content::ExplosionEffectKey), nullptr) << "the effects are gone after 3 s";

    manager->ShowWaterSplash();
    EXPECT_NE(SceneObject::Find(Content::WaterSplashEffectKey), nullptr);
    harness.StepSeconds(2.1);
    EXPECT_EQ(SceneObject::Find(Content::WaterSplashEffectKey), nullptr);
}

}  // namespace
