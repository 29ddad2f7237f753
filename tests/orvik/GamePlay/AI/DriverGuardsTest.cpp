#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/AI/DriftAIControl.h"
#include "orvik/GamePlay/AI/PursuitAIControl.h"
#include "orvik/GamePlay/AI/RaceAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/AIRoutes.h"

namespace {

using AITest::HoldStill;
using AITest::MakeConfig;
using AITest::MakeDriver;
using AITest::StraightRoute;
using Engine::LogLevel;
using Engine::Vector3;

enum class Kind { Race, Drift, Pursuit };

const char* Name(Kind k) { return k == Kind::Race ? "race" : k == Kind::Drift ? "drift" : "pursuit"; }

Orvik::BaseAIControl* Add(Kind kind, Engine::SceneObject* o) {
    switch (kind) {
        case Kind::Race: return o->AddComponent<Orvik::RaceAIControl>();
        case Kind::Drift: return o->AddComponent<Orvik::DriftAIControl>();
        case Kind::Pursuit: return o->AddComponent<Orvik::PursuitAIControl>();
    }
    return nullptr;
}

Orvik::BaseAIControl* MakeKind(Kind kind, const Vector3& at, Orvik::AIPath* path, Orvik::BaseAIConfigAsset* config) {
    switch (kind) {
        case Kind::Race: return MakeDriver<Orvik::RaceAIControl>(at, 0, path, config);
        case Kind::Drift: return MakeDriver<Orvik::DriftAIControl>(at, 0, path, config);
        case Kind::Pursuit: return MakeDriver<Orvik::PursuitAIControl>(at, 0, nullptr, config);
    }
    return nullptr;
}

// A driver that cannot drive says why once and drives nothing, however long the scene runs: its own
// start stops where the start it builds on gave up.
TEST(DriverStart, ADriverWithoutACarARouteItCanFollowOrAConfigurationSaysWhyOnceAndDrivesNothing) {
    struct Case {
        Kind kind;
        const char* what;
        const char* error;
        bool car = true;
        int waypoints = 3;  // 0: no route at all
        bool config = true;
    };
    const std::vector<Case> cases = {
        {Kind::Race, "no car", "without a CarController", false},
        {Kind::Race, "no route", "AIPath not found", true, 0},
        {Kind::Race, "one waypoint", "fewer than two waypoints", true, 1},
        {Kind::Race, "no configuration", "AIConfig not found", true, 3, false},
        {Kind::Drift, "no car", "without a CarController", false},
        {Kind::Drift, "no route", "AIPath not found", true, 0},
        {Kind::Drift, "one waypoint", "fewer than two waypoints", true, 1},
        {Kind::Drift, "no configuration", "AIConfig not found", true, 3, false},
        {Kind::Pursuit, "no car", "without a CarController", false},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Engine::Testing::LogCapture logs;
        Content::RegisterAll();
        const std::string label = std::string(Name(c.kind)) + ", " + c.what;
        Orvik::AIPath* path = c.waypoints == 0 ? nullptr : StraightRoute(0, 10.0f * static_cast<float>(c.waypoints - 1), 12);
        Orvik::BaseAIConfigAsset* config = c.config ? MakeConfig("Config") : nullptr;
        Orvik::BaseAIControl* ai = nullptr;
        if (c.car) {
            ai = MakeKind(c.kind, {0, 0, 5}, path, config);
        } else {
            ai = Add(c.kind, Engine::SceneObject::Create("Not A Car"));
            ai->AIConfigAsset = config;
            if (auto* follower = dynamic_cast<Orvik::PositioningAIControl*>(ai)) follower->AIPath = path;
        }
        h.Step(30);
        EXPECT_FALSE(ai->Enabled()) << label;
        EXPECT_EQ(logs.Count(LogLevel::Error), 1) << label << ": one line, no second from the driver's own start";
        EXPECT_EQ(logs.Count(LogLevel::Error, c.error), 1) << label;
        EXPECT_EQ(ai->Vertical(), 0.0f) << label;
        if (Orvik::CarController* car = ai->GetComponent<Orvik::CarController>()) {
            EXPECT_NE(car->Control(), ai) << label;
        }
    }
}

// A pursuer given no configuration asset says so and still waits for its target with the defaults.
TEST(DriverStart, APursuerWithoutAConfigurationDrivesWithTheDefaults) {
    Engine::Testing::Harness h;
    Engine::Testing::LogCapture logs;
    Content::RegisterAll();
    auto* ai = MakeDriver<Orvik::PursuitAIControl>({0, 0, 0});
    h.Step(5);
    EXPECT_TRUE(ai->Enabled());
    EXPECT_EQ(logs.Count(LogLevel::Error, "AIConfigAsset is Null"), 1);
    EXPECT_EQ(ai->VisibilityArea(), 150.0f);
    EXPECT_TRUE(ai->HandBrake()) << "no target: waiting";
}

// Where a content value or a standstill would divide by zero the drivers take the sound value:
// standing with nothing to aim for, the pedals stay at 0 (not 0 / 0); without a steering angle
// to divide by, full lock towards the aim.
TEST(DriverGuards, StandingWithNoTargetSpeedOrSteeringAngleToDivideByGivesPlainControls) {
    struct Case {
        Kind kind;
        const char* what;
        float limit;         // m/s on the route
        float maxSteer;      // degrees, the car's
        float routeX;        // m, the route's side of the car
        float pedal;         // Acceleration - BrakeReverse expected
        float steer;         // Horizontal expected (NaN: only finite)
    };
    const float any = std::nanf("");
    const std::vector<Case> cases = {
        {Kind::Race, "zero limit, standing", 0, 34, 0, 0, any},
        {Kind::Drift, "zero limit, standing", 0, 34, 0, 0, any},
        {Kind::Race, "some limit, standing", 12, 34, 0, 1, any},
        {Kind::Race, "no steering angle, route to the right", 12, 0, 3, 1, 1},
        {Kind::Race, "no steering angle, route to the left", 12, 0, -3, 1, -1},
        {Kind::Drift, "no steering angle, route to the left", 12, 0, -3, 1, -1},
    };
    for (const Case& c : cases) {
        Engine::Testing::Harness h;
        Content::RegisterAll();
        const std::string label = std::string(Name(c.kind)) + ", " + c.what;
        Orvik::BaseAIControl* ai = MakeKind(c.kind, {0, 0, 0}, StraightRoute(-40, 200, c.limit, false, nullptr, 4, c.routeX), MakeConfig("Config"));
        ai->GetComponent<Orvik::CarController>()->Steer.MaxSteerAngle = c.maxSteer;
        h.Step();
        HoldStill(ai->Car());
        h.StepFixed(10);
        EXPECT_FLOAT_EQ(ai->Acceleration() - ai->BrakeReverse(), c.pedal) << label;
        EXPECT_TRUE(std::isfinite(ai->Horizontal())) << label;
        if (!std::isnan(c.steer)) {
            EXPECT_EQ(ai->Horizontal(), c.steer) << label;
        }
    }
}

// A pursuer whose least speed is 0 chasing a target that is behind it aims at 0 m/s; standing, that
// leaves the pedals at 0.
TEST(DriverGuards, APursuerAimingAtNoSpeedWhileStandingKeepsThePedalsAtZero) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    auto* config = MakeConfig("Config");
    config->AIConfig.MinSpeed = 0;
    auto* ai = MakeDriver<Orvik::PursuitAIControl>({0, 0, 0}, 0, nullptr, config);
    Orvik::CarController* target = AITest::MakeCar({0, 0, -10});  // behind it, close enough to be noticed at once
    ai->TargetRB = target->RB();
    h.Step();
    HoldStill(ai->Car());
    HoldStill(target);
    h.StepFixed(5);
    ASSERT_TRUE(ai->InPursuit());
    EXPECT_EQ(ai->Acceleration(), 0.0f);
    EXPECT_EQ(ai->BrakeReverse(), 0.0f);
    EXPECT_FALSE(ai->HandBrake());
}

}  // namespace
