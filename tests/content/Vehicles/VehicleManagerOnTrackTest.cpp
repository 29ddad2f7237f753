// The game's vehicle manager on a content car driven on the real physics: the checks a race runs
// every frame and the repair need of a car wrecked in crashes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Quaternion.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Vehicle/VehicleManager.h"
#include "korvanta/Vehicle/VehicleSoundManager.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/RaceContext.h"
#include "tests/content/Vehicles/DriveFixture.h"

namespace {

using DriveTest::Track;
using Engine::Vector3;
using Korvanta::VehicleManager;

// What the base track scene's root does for the vehicle in a race: every frame, the checks.
class RaceOwner : public Engine::Component {
public:
    Engine::Ref<VehicleManager> manager;
    void Update() override {
        if (manager) manager->UpdateInit(Engine::Time::DeltaTime());
    }
};

struct RaceOnTrack {
    RaceOnTrack() { race.EnterRace(); }
    VehicleManager* Spawn(float x, float z, const Engine::Quaternion& rotation = {}, float y = 0) {
        Orvik::CarController* car = track.Spawn("hatch", x, z, 0, y);
        car->GetTransform()->SetRotation(rotation);
        auto* manager = car->GetComponent<VehicleManager>();
        Engine::SceneObject::Create("Base Track")->AddComponent<RaceOwner>()->manager = manager;
        manager->Init();
        return manager;
    }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) track.harness.Step();
    }

    Track track;
    RaceTesting::RaceContext race;
    HubTesting::HubRecorder hub;
};

TEST(VehicleManagerOnTrack, ACarOnItsRoofRaisesStuckEverySecondItLiesThere) {
    RaceOnTrack t;
    VehicleManager* manager = t.Spawn(0, 30, Engine::Quaternion::Euler(0, 0, 180), 1.5f);
    auto* owner = Engine::FindObjectOfType<RaceOwner>();
    owner->manager = nullptr;  // the race starts once the car has landed and come to rest
    t.Frames(3.0f);
    Orvik::CarController* car = manager->CarController();
    const float roll = car->GetTransform()->EulerAngles().z;
    ASSERT_GT(roll, 150.0f);
    ASSERT_LT(roll, 210.0f);
    ASSERT_LT(car->SpeedInHour(), 1.0f);
    owner->manager = manager;
    t.Frames(59.0f / 60.0f);
    EXPECT_EQ(t.hub.Count("VehicleIsStuck"), 0);
    t.Frames(2.0f / 60.0f);
    EXPECT_EQ(t.hub.Count("VehicleIsStuck"), 1) << "after a second";
    t.Frames(2.05f);  // sixty frames of 1/60 s add up to a hair under a second: each raise takes one frame more
    EXPECT_EQ(t.hub.Count("VehicleIsStuck"), 3) << "and every further second";
}

// Crashes into a wall until the engine is worn or panels are gone: the car needs repair, the stuck
// checks wait, and a repair lets them run again.
TEST(VehicleManagerOnTrack, ACarWreckedInCrashesNeedsRepairUntilRestored) {
    RaceOnTrack t;
    VehicleManager* manager = t.Spawn(0, 0);
    Orvik::CarController* car = manager->CarController();
    t.Frames(0.5f);
    auto* wall = Engine::SceneObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 1.5f, 12});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({20, 3, 1});
    for (int crash = 0; crash < 4 && !manager->IsRequireRepair(); ++crash) {
        car->GetTransform()->SetPositionAndRotation({0, Content::VehicleSpawnHeight(Content::VehicleTemplateKey("hatch")), 3}, {});
        car->ResetVelocity();
        t.Frames(0.3f);
        car->RB()->SetVelocity({0, 0, 25});
        t.Frames(1.5f);
    }
    ASSERT_TRUE(manager->IsRequireRepair()) << "engine at " << manager->engine->HealthPercent;
    EXPECT_GE(t.hub.Count("VehicleDamaged"), 1);
    car->RestoreVehicle();
    EXPECT_EQ(t.hub.Raises().back(), "VehicleRepaired");
    EXPECT_FALSE(manager->IsRequireRepair());
    t.Frames(1.0f);
    EXPECT_EQ(manager->engine->HealthPercent, 1.0f) << "smoothly restored";
}

// The race's sound steps reach every source of the car, also one its sound logic made unlisted.
TEST(VehicleManagerOnTrack, TheRaceSoundStepsReachEverySourceOfTheCar) {
    RaceOnTrack t;
    Orvik::CarController* car = t.track.Spawn("hatch", 0, 0);
    auto* manager = car->GetComponent<VehicleManager>();
    Korvanta::VehicleSoundManager* sound = manager->VehicleSoundManager();
    const auto clip = Engine::AudioClip::Create("engine", std::vector<float>(4410, 0.1f), 44100);
    std::vector<Engine::AudioSource*> sources;
    for (const char* name : {"Engine Sound", "Wind Sound", "Engine Copy"}) {
        auto* s = Engine::SceneObject::Create(name, car->GetTransform())->AddComponent<Engine::AudioSource>();
        s->clip = clip;
        s->loop = true;
        s->volume = 0;
        s->Play();
        sources.push_back(s);
    }
    sound->audioSources = {sources[0], sources[1]};
    manager->Init();  // the base track's root, once the vehicle has spawned
    t.Frames(2.1f);
    for (auto* s : sources) EXPECT_EQ(s->volume, 1.0f) << s->GetSceneObject()->GetName();
    Korvanta::EventManager::CameraUnfollow(true);
    t.Frames(0.1f);
    for (auto* s : sources) EXPECT_EQ(s->volume, 0.0f) << s->GetSceneObject()->GetName();
    sound->StopAllSounds();
    for (auto* s : sources) EXPECT_FALSE(s->IsPlaying() || s->Enabled()) << s->GetSceneObject()->GetName();
}

}  // namespace
