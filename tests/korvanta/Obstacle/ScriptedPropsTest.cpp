// The small props of the track: turning on a pass, spawning on a timer, an animation stopped by a
// touch, a body let go by a touch, a position by vehicle body type, and the speed lines on nitro.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/Animation/TweenAnimation.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/InRace/RaceTriggerController.h"
#include "korvanta/Obstacle/ControlKinematicByTrigger.h"
#include "korvanta/Obstacle/PositionSetterByVehicleType.h"
#include "korvanta/Obstacle/SpawnObjects.h"
#include "korvanta/Obstacle/SpeedLineController.h"
#include "korvanta/Obstacle/StopAnimationOnCollision.h"
#include "korvanta/Obstacle/TriggerRotate.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"
#include "tests/Support/RaceContext.h"
#include "tests/korvanta/Obstacle/ObstacleFixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

class ScriptedProps : public ObstacleTesting::ObstacleFixture {
protected:
    Engine::Testing::LogCapture log;
};

float Yaw(const SceneObject* o) { return o->GetTransform()->LocalEulerAngles().y; }

// Each pass turns the arm by another 270 degrees the long way round over the turn's 1 s: half-way
// it is past 90, where the short way (back through 315) never goes.
TEST_F(ScriptedProps, TriggerRotateTurnsItsObjectsByTheWholeAngleOnEveryPass) {
    auto* arm = SceneObject::Create("Arm");
    auto* gate = SceneObject::Create("Gate");
    auto* rotate = gate->AddComponent<TriggerRotate>();
    rotate->objectsToRotate.emplace_back(arm);
    rotate->rotationAngle = 270;
    harness.SetFrameDelta(0.1);

    rotate->OnTriggerEnter(*other);
    harness.Step(12);
    EXPECT_NEAR(Yaw(arm), 0.0f, 1e-3f) << "only the vehicle's trigger turns it";

    rotate->OnTriggerEnter(*car);
    harness.Step(5);
    EXPECT_GT(Yaw(arm), 100.0f);
    EXPECT_LT(Yaw(arm), 270.0f);
    harness.Step(7);
    EXPECT_NEAR(Yaw(arm), 270.0f, 0.01f);

    rotate->OnTriggerEnter(*car);
    harness.Step(12);
    EXPECT_NEAR(Yaw(arm), 180.0f, 0.01f) << "another 270, past 360";
}

// A pass during a turn turns on from where the arm has got to, not from where the running turn was
// going.
TEST_F(ScriptedProps, TriggerRotateStartsANewTurnFromWhereTheRunningOneHasGot) {
    auto* arm = SceneObject::Create("Arm");
    auto* rotate = SceneObject::Create("Gate")->AddComponent<TriggerRotate>();
    rotate->objectsToRotate.emplace_back(arm);
    harness.SetFrameDelta(0.1);
    rotate->OnTriggerEnter(*car);
    harness.Step(5);
    const float midway = Yaw(arm);
    ASSERT_GT(midway, 10.0f);
    ASSERT_LT(midway, 89.0f);
    rotate->OnTriggerEnter(*car);
    harness.Step(12);
    EXPECT_NEAR(Yaw(arm), midway + 90.0f, 0.5f);
}

// With the defaults: one copy at start, one more every 2 s up to 10 more (11 in all after 20 s),
// then none; each at the spawn point, without a parent, from its template's pool.
TEST_F(ScriptedProps, SpawnObjectsPutsOutOneAtStartThenOneEveryIntervalUpToItsCount) {
    Engine::Random::InitState(7);
    std::map<std::string, int> made;
    for (const char* key : {"Barrel", "Crate"})
        Engine::Templates::Register(key, [&made, key](SceneObject&) { ++made[key]; });
    auto* point = SceneObject::Create("Chute");
    point->GetTransform()->SetPositionAndRotation({4, 6, 120}, Engine::Quaternion::Euler(0, 90, 0));
    auto* spawner = SceneObject::Create("Spawner")->AddComponent<SpawnObjects>();
    spawner->objectsToSpawn = {"Barrel", "Crate"};
    spawner->spawnPoint = point->GetTransform();

    auto copies = [] {
        int n = 0;
        for (SceneObject* root : Engine::detail::AllRootObjects())
            if (root->GetName() == "Barrel" || root->GetName() == "Crate") {
                ++n;
                EXPECT_EQ(root->GetTransform()->Position(), Vector3(4, 6, 120));
            }
        return n;
    };
    harness.SetFrameDelta(0.1);
    harness.Step();
    EXPECT_EQ(copies(), 1);
    EXPECT_EQ(spawner->currentSpawnCount, 0) << "the first one is not counted";
    harness.StepSeconds(20.05);
    EXPECT_EQ(copies(), 11);
    EXPECT_EQ(spawner->currentSpawnCount, 10);
    harness.StepSeconds(10);
    EXPECT_EQ(copies(), 11);
    EXPECT_EQ(made["Barrel"] + made["Crate"], 11);
    EXPECT_GT(made["Barrel"], 0);
    EXPECT_GT(made["Crate"], 0);
}

TEST_F(ScriptedProps, SpawnObjectsWithoutTemplatesWarnsAndSpawnsNothing) {
    auto* spawner = SceneObject::Create("Spawner")->AddComponent<SpawnObjects>();
    spawner->spawnPoint = spawner->GetTransform();
    harness.StepSeconds(5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Spawner"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ScriptedProps, StopAnimationOnCollisionHoldsTheAnimationWhereItIs) {
    auto* slider = SceneObject::Create("Slider");
    auto* animation = slider->AddComponent<Engine::TweenAnimation>();
    animation->animationType = Engine::TweenAnimation::AnimationType::LocalMove;
    animation->endValue = {10, 0, 0};
    animation->easeType = Engine::Ease::Linear;
    animation->duration = 2;
    auto* stop = slider->AddComponent<StopAnimationOnCollision>();
    stop->tweenAnimation = animation;
    harness.SetFrameDelta(0.25);
    harness.Step(2);
    stop->OnTriggerEnter(*other);
    EXPECT_TRUE(animation->IsPlaying());
    stop->OnTriggerEnter(*car);
    EXPECT_FALSE(animation->IsPlaying());
    const float x = slider->GetTransform()->LocalPosition().x;
    EXPECT_GT(x, 0.0f);
    harness.Step(8);
    EXPECT_FLOAT_EQ(slider->GetTransform()->LocalPosition().x, x);
}

// Anything at all lets the body go; without a body of its own a touch does nothing.
TEST_F(ScriptedProps, ControlKinematicByTriggerLetsItsBodyGoOnAnyTouch) {
    auto* sign = SceneObject::Create("Sign");
    sign->SetActive(false);
    auto* body = sign->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* control = sign->AddComponent<ControlKinematicByTrigger>();
    sign->SetActive(true);
    control->OnTriggerEnter(*other);
    EXPECT_FALSE(body->IsKinematic());

    auto* bare = SceneObject::Create("Bare")->AddComponent<ControlKinematicByTrigger>();
    bare->OnTriggerEnter(*car);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// The first entry of the race vehicle's body type moves the object; no entry, or the setter off,
// leaves it.
TEST_F(ScriptedProps, PositionSetterByVehicleTypePlacesItsObjectForTheRacesVehicle) {
    using Korvanta::VehicleBodyType;
    using Setter = Korvanta::Obstacle::PositionSetterByVehicleType;
    Korvanta::RegisterDataAssetClasses();
    RaceTesting::RaceContext race;
    struct Case {
        const char* vehicle;
        bool isActive;
        Vector3 expected;
    };
    const Vector3 authored{1, 2, 3};
    for (const Case& c : {Case{"hatch", true, {0, 1, 0}}, Case{"truck", true, {0, 4, 0}}, Case{"suv", true, authored},
                          Case{"truck", false, authored}}) {
        race.ActiveRace()->SetVehicle(Engine::Resources::Load<Korvanta::VehicleDatabaseSO>(std::string("Vehicles/") + c.vehicle));
        ASSERT_NE(race.ActiveRace()->Vehicle(), nullptr) << c.vehicle;
        auto* o = SceneObject::Create("Bar");
        o->SetActive(false);
        o->GetTransform()->SetLocalPosition(authored);
        auto* setter = o->AddComponent<Setter>();
        setter->isActive = c.isActive;
        setter->positionData = {{VehicleBodyType::B, {0, 1, 0}}, {VehicleBodyType::Truck, {0, 4, 0}},
                                {VehicleBodyType::Truck, {0, 9, 0}}};
        o->SetActive(true);
        EXPECT_EQ(o->GetTransform()->LocalPosition(), c.expected) << c.vehicle << (c.isActive ? "" : ", inactive");
    }
}

TEST_F(ScriptedProps, SpeedLinesShowWhileTheNitroBurnsAndOnlyWhileTheControllerIsEnabled) {
    auto* particles = SceneObject::Create("Speed Lines");
    particles->SetActive(false);
    auto* controller = SceneObject::Create("Speed Line Controller")->AddComponent<Korvanta::SpeedLineController>();
    controller->particleObject = particles;
    Korvanta::EventManager::NitroUsing(true);
    EXPECT_TRUE(particles->ActiveSelf());
    Korvanta::EventManager::NitroUsing(false);
    EXPECT_FALSE(particles->ActiveSelf());

    controller->SetEnabled(false);
    Korvanta::EventManager::NitroUsing(true);
    EXPECT_FALSE(particles->ActiveSelf());
    controller->SetEnabled(true);
    Korvanta::EventManager::NitroUsing(true);
    EXPECT_TRUE(particles->ActiveSelf());
}

}  // namespace
