/*
 * Puts an AI-driven car on short straight routes and checks where its progress along the route
 * stands, when it counts as finished and when it switches itself off. The fixture's helpers build
 * the route, the configuration and the car from the shared AITest functions. A driver picks up its
 * route and configuration during the first harness step, so each test assigns them before stepping
 * and reads the driver after it. Later car movement is a plain write to the transform followed by
 * one fixed step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Core/Random.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/AITrigger.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/PositioningAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/AIRoutes.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Vector3;
using Orvik::AIPath;
using Orvik::PositioningAIControl;

// The harness is a member, so it exists before SetUp registers the content. It is declared before
// the log capture and so is destroyed after it.
class RouteFollower : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }

    // A route of waypoints with 2 m of room either side and a limit of 12 m/s.
    static AIPath* Route(const std::vector<Vector3>& points, bool looped, Orvik::BaseAIConfigAsset* config = nullptr) {
        std::vector<AITest::Waypoint> waypoints;
        for (const Vector3& p : points) waypoints.push_back({p, 2, 2, 12});
        return AITest::MakeRoute(waypoints, looped, 150, config);
    }
    static Orvik::BaseAIConfigAsset* Config(const std::string& name) { return AITest::MakeConfig(name); }
    // A null path leaves the driver to look for a route itself, and a null configuration leaves it
    // to the route's. The 0 is the yaw, so the car faces along +Z like the routes.
    static PositioningAIControl* Follower(const Vector3& at, AIPath* path = nullptr, Orvik::BaseAIConfigAsset* config = nullptr) {
        return AITest::MakeDriver<PositioningAIControl>(at, 0, path, config);
    }

    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture logs;
};

TEST_F(RouteFollower, StartsAtTheRoutePointNearestTheCarAndTakesTheRoutesConfiguration) {
    auto* config = Config("RouteConfig");
    config->AIConfig.MaxSpeed = 33;
    AIPath* path = Route({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}, false, config);
    PositioningAIControl* ai = Follower({0, 0, 120.2f});  // no route of its own: the first route
    harness.Step();
    EXPECT_EQ(ai->AIPath.Get(), path);
    EXPECT_EQ(ai->AIConfigAsset.Get(), config);
    EXPECT_EQ(ai->MaxSpeed(), 33.0f);
    // The nearest of the half-metre samples: the route runs along z, so its point lies within a
    // sample of the car (the spline spaces its samples a little unevenly near the ends).
    EXPECT_GT(ai->ProgressDistance(), 100.0f) << "not from the start";
    EXPECT_NEAR(ai->ProgressPoint().Position.z, 120.2f, 0.8f);
    EXPECT_EQ(ai->Car()->Control(), ai);
    // The limit comes from the waypoints that Route builds, not from the configuration's MaxSpeed
    // of 33.
    EXPECT_EQ(ai->SpeedLimit(), 12.0f);
    EXPECT_FALSE(ai->Finished());
}

// The progress never falls behind the car: it moves on in steps of at least 0.5 m until its point
// lies ahead, and an open route's end counts as finished.
TEST_F(RouteFollower, ProgressFollowsTheCarForwardToTheEndOfAnOpenRoute) {
    AIPath* path = Route({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false, Config("RouteConfig"));
    PositioningAIControl* ai = Follower({0, 0, 10}, path);
    harness.Step();
    EXPECT_LT(ai->ProgressPoint().Position.z, 11.0f);
    // A jump of about 30 m in one move: the single fixed step after it has to advance the progress
    // many times, up to 60 times at 0.5 m, not once per step.
    ai->GetTransform()->SetPosition({0, 1, 40});
    harness.StepFixed(1);
    const float progress = ai->ProgressDistance();
    EXPECT_GE(ai->ProgressPoint().Position.z, 40.0f) << "ahead of the car";
    EXPECT_LT(ai->ProgressPoint().Position.z, 41.0f) << "by less than one step";
    ai->GetTransform()->SetPosition({0, 1, 5});
    harness.StepFixed(1);
    EXPECT_EQ(ai->ProgressDistance(), progress) << "never backwards";
    // 30 m past the last waypoint, so no point of the open route can lie ahead of the car.
    ai->GetTransform()->SetPosition({0, 1, 130});
    harness.StepFixed(1);
    EXPECT_TRUE(ai->Finished());
}

TEST_F(RouteFollower, RefusesToDriveWithoutARouteItCanFollowOrAConfiguration) {
    struct Case {
        const char* name;
        std::vector<Vector3> route;  // empty: no route at all
        bool config;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"no route", {}, true, "AIPath not found"},
        {"one waypoint", {{0, 0, 5}}, true, "fewer than two waypoints"},
        {"no configuration", {{0, 0, 0}, {0, 0, 50}}, false, "AIConfig not found"},
    };
    for (const Case& c : cases) {  // in this order: the first case needs no route alive
        // The log capture lives for the whole loop, so each case compares with the count taken
        // before it.
        const int errors = logs.Count(LogLevel::Error, c.error);
        AIPath* path = c.route.empty() ? nullptr : Route(c.route, true);
        PositioningAIControl* ai = Follower({0, 0, 0}, path, c.config ? Config("RouteConfig") : nullptr);
        harness.Step(2);
        EXPECT_FALSE(ai->Enabled()) << c.name;
        EXPECT_EQ(logs.Count(LogLevel::Error, c.error), errors + 1) << c.name;
        EXPECT_NE(ai->GetComponent<Orvik::CarController>()->Control(), ai) << c.name;
        // The harness is shared by the cases, and a driver without a route takes the first one it
        // finds, so neither object may stay for the next case.
        Engine::Destroy(ai->GetSceneObject());
        if (path) Engine::Destroy(path->GetSceneObject());
        harness.Step();
    }
}

TEST_F(RouteFollower, ADriverOnAnObjectWithoutACarDisablesItself) {
    AIPath* path = Route({{0, 0, 0}, {0, 0, 50}}, true, Config("RouteConfig"));
    auto* ai = SceneObject::Create("Not A Car")->AddComponent<PositioningAIControl>();
    // With a valid route and configuration given, the missing car is the one reason left to
    // refuse.
    ai->AIPath = path;
    harness.Step(2);
    EXPECT_FALSE(ai->Enabled());
    EXPECT_EQ(ai->Car(), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error, "without a CarController"), 1);
}

TEST_F(RouteFollower, ABoostZoneBoostsWithItsProbabilityAndLeavingItEndsTheBoost) {
    AIPath* path = Route({{0, 0, 0}, {0, 0, 50}}, true, Config("RouteConfig"));
    PositioningAIControl* ai = Follower({0, 0, 0}, path);
    auto* zone = SceneObject::Create("Boost Zone");
    auto* box = zone->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    auto* trigger = zone->AddComponent<Orvik::AITrigger>();
    trigger->BoostProbability = 0.3f;
    harness.Step();
    Engine::Random::InitState(7);
    int boosted = 0;
    for (int i = 0; i < 1000; ++i) {
        // The callbacks are called directly, so each pass is one entry and one exit with one draw,
        // without moving the car through the zone.
        ai->OnTriggerEnter(*box);
        ASSERT_EQ(ai->ActiveTrigger(), trigger);
        boosted += ai->Boost() ? 1 : 0;
        ai->OnTriggerExit(*box);
        ASSERT_FALSE(ai->Boost()) << "leaving the zone ends the boost";
        ASSERT_EQ(ai->ActiveTrigger(), nullptr);
    }
    // 1000 draws at 0.3 give 300 on average with a standard deviation of about 14.5, so 45 allows
    // roughly three of them. The fixed seed makes the count repeatable.
    EXPECT_NEAR(boosted, 300, 45);
    trigger->BoostProbability = 0;
    EXPECT_FALSE(trigger->Boost());
}

}  // namespace
