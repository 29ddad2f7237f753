#pragma once

#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Testing/Harness.h"
#include "korvanta/InRace/RaceTriggerController.h"

namespace ObstacleTesting {

// A fresh engine with the two colliders an obstacle can be touched by: a car's trigger collider
// (tagged "CarTrigger") and a collider of anything else.
class ObstacleFixture : public ::testing::Test {
protected:
    ObstacleFixture() {
        auto* o = Engine::SceneObject::Create("CarTrigger");
        o->SetTag(Korvanta::RaceTriggerController::CarTriggerTag);
        car = o->AddComponent<Engine::BoxCollider>();
        car->SetIsTrigger(true);
        other = Engine::SceneObject::Create("Other")->AddComponent<Engine::BoxCollider>();
    }
    Engine::Testing::Harness harness;
    Engine::BoxCollider* car = nullptr;
    Engine::BoxCollider* other = nullptr;
};

}  // namespace ObstacleTesting
