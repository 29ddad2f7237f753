#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"
#include "orvik/GamePlay/AI/RaceAIControl.h"
#include "orvik/GamePlay/CarController.h"
#include "tests/Support/AIRoutes.h"

namespace {

using AITest::DetectionBox;
using AITest::HoldStill;
using AITest::MakeConfig;
using AITest::MakeDriver;
using AITest::StraightRoute;
using Engine::Vector3;
using Orvik::RaceAIControl;

// A fresh engine with the content registered; tables of cases make one per case.
struct World {
    World() { Content::RegisterAll(); }
    Engine::Testing::Harness harness;
    Engine::Testing::LogCapture logs;
};

// Fixed steps with the car held still until `seconds` more of game time have passed.
void HoldFor(World& w, RaceAIControl* ai, float seconds) {
    HoldStill(ai->Car());
    w.harness.StepFixed(static_cast<int>(seconds / Engine::Time::FixedDeltaTime() + 0.5f));
}

// The bend is read from the point 11 m + 0.6 s ahead on the route: turning the car away from a
// straight route puts that point off its nose by the same angle. At 20 m/s under a 30 m/s limit the
// pedal is target / 20 - 1.
TEST(RaceDriver, SlowsForTheBendAheadByItsAngleAndSteersTowardsTheRoute) {
    struct Case {
        float yaw;      // degrees the car is turned from the route
        float factor;   // LookAngleSppedFactor, degrees
        float target;   // m/s expected
    };
    const std::vector<Case> cases = {
        {0, 30, 30},    // straight ahead: the limit
        {15, 30, 18},   // half way between MinSpeed (6) and the limit
        {-15, 30, 18},
        {30, 30, 6},    // MinSpeed
        {45, 30, 18},   // the share grows again past the factor: half way
        {60, 30, 30},   // and the full limit at twice it
        {90, 30, 30},
        {45, 0, 30},    // no factor to divide by: the limit
    };
    for (const Case& c : cases) {
        World w;
        auto* config = MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig");
        config->AIConfig.LookAngleSppedFactor = c.factor;
        RaceAIControl* ai = MakeDriver<RaceAIControl>({0, 0, 0}, c.yaw, StraightRoute(-40, 200, 30), config);
        w.harness.Step();
        AITest::DecideAt(ai, 20);
        const std::string label = "yaw " + std::to_string(c.yaw) + ", factor " + std::to_string(c.factor);
        const float pedal = ai->Acceleration() - ai->BrakeReverse();
        EXPECT_NEAR(pedal, c.target / 20 - 1, 1e-3f) << label;
        EXPECT_FALSE(ai->Acceleration() > 0 && ai->BrakeReverse() > 0) << label;
        if (c.yaw != 0) {
            EXPECT_EQ(ai->Horizontal() > 0, c.yaw < 0) << label << ": steers back towards the route";
        }
    }
}

// A vehicle ahead takes the target down towards its own speed the nearer it is; with nobody ahead
// the same car speeds up.
TEST(RaceDriver, KeepsBackBehindASlowerVehicleItsRaysSee) {
    World w;
    RaceAIControl* ai = MakeDriver<RaceAIControl>({0, 0, 0}, 0, StraightRoute(-40, 300, 20), MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig"));
    Engine::SceneObject* ahead = DetectionBox({0, 1, 9}, {2, 2, 4}, true, "Slow Car");
    ahead->GetComponent<Engine::Rigidbody>()->SetVelocity({0, 0, 3});
    w.harness.Step();
    HoldFor(w, ai, 0.5f);  // one cast of the front rays
    ASSERT_EQ(ai->AheadRB(), ahead->GetComponent<Engine::Rigidbody>());
    EXPECT_GT(ai->DistanceToAheadCollider(), 2.0f);
    EXPECT_LT(ai->DistanceToAheadCollider(), 8.0f);
    AITest::DecideAt(ai, 15);
    EXPECT_GT(ai->BrakeReverse(), 0.0f) << "brakes towards the slow car's speed";

    Engine::Destroy(ahead);
    w.harness.Step();
    HoldFor(w, ai, 0.5f);
    EXPECT_EQ(ai->AheadRB(), nullptr);
    AITest::DecideAt(ai, 15);
    EXPECT_NEAR(ai->Acceleration(), 20.0f / 15 - 1, 1e-3f) << "alone it speeds up to the limit";
}

// What the front rays see decides the side the driving line moves to (> 0 is right of the route).
// The hatch's corner rays start 0.7 m outside its sides at its nose and turn a little inwards; the
// centre ray starts 1 m ahead of the nose and is half as long.
TEST(RaceDriver, MovesItsDrivingLineAwayFromWhatItsFrontRaysSee) {
    struct Box {
        Vector3 centre, size;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        float expected;  // sign of the offset after a while: 1 right, -1 left, 0 on the route
        float reach = 15;  // ObstacleHitDistance, m
    };
    const std::vector<Case> cases = {
        {"something ahead on the left", {{{-1.8f, 1, 7}, {2, 2, 4}}}, 1},
        {"something ahead on the right", {{{1.8f, 1, 7}, {2, 2, 4}}}, -1},
        {"both corners at the same distance", {{{0, 1, 7}, {6, 2, 2}}}, -1},
        {"both corners, the left one nearer", {{{-1.8f, 1, 4.5f}, {2, 2, 1}}, {{1.8f, 1, 8.5f}, {2, 2, 1}}}, 1},
        {"only the centre ray, on the line", {{{0, 1, 5.5f}, {1, 2, 3}}}, -1},
        {"nothing", {}, 0},
        {"rays of no length", {{{0, 1, 7}, {6, 2, 2}}}, 0, 0},
    };
    for (const Case& c : cases) {
        World w;
        auto* config = MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig");
        config->RaceAIConfig.ObstacleHitDistance = c.reach;
        RaceAIControl* ai = MakeDriver<RaceAIControl>({0, 0, 0}, 0, StraightRoute(-40, 200, 12), config);
        for (const Box& b : c.boxes) DetectionBox(b.centre, b.size);
        w.harness.Step();
        HoldStill(ai->Car());
        w.harness.StepFixed(75);  // 1.5 s: the rays cast, the line moves at its slowest rate
        const float offset = ai->CurrentHorizontalOffset();
        if (c.expected == 0) {
            EXPECT_EQ(offset, 0.0f) << c.name;
        } else {
            EXPECT_GT(offset * c.expected, 0.3f) << c.name << ": offset " << offset;
        }
        EXPECT_EQ(ai->AheadRB(), nullptr) << c.name << ": boxes without a body";
        if (c.reach == 0) {
            for (const auto& hit : ai->MainHits()) EXPECT_EQ(hit.GetCollider(), nullptr) << c.name;
        }
    }
}

TEST(RaceDriver, ItsDrivingLineStaysWithinTheOvertakingRoomAsTheRoomNarrows) {
    World w;
    Orvik::AIPath* path = StraightRoute(-40, 200, 0, false, nullptr, 3);  // no speed: never stuck
    RaceAIControl* ai = MakeDriver<RaceAIControl>({0, 0, 0}, 0, path, MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig"));
    DetectionBox({-1.8f, 1, 7}, {2, 2, 4});  // sends it right, for good
    w.harness.Step();
    HoldFor(w, ai, 8);
    EXPECT_FLOAT_EQ(ai->CurrentHorizontalOffset(), 3.0f) << "all the room there is";
    for (auto& w : path->Waypoints) w.OvertakeZoneRight = 1.2f;
    w.harness.StepFixed(1);
    EXPECT_FLOAT_EQ(ai->CurrentHorizontalOffset(), 1.2f) << "in the room at once";
    const Vector3 side = ai->HorizontalOffset();
    EXPECT_NEAR(side.x, 1.2f, 1e-4f) << "right of a route along +Z is +X";
    EXPECT_NEAR(side.z, 0.0f, 1e-4f);
}

// Held still with its foot down it is stuck. In the first 6 s of game time (no backing out has
// ended yet, and the last one counts from 0) each 2 s wait ends in a reset; then it backs out for
// 2 s with the steering mirrored and the pedal reversed; stuck again within 6 s of that, it is reset.
TEST(RaceDriver, StuckItWaitsThenResetsEarlyBacksOutLaterAndResetsWhenStuckAgainSoon) {
    World w;
    RaceAIControl* ai = MakeDriver<RaceAIControl>({-2, 0, 0}, 0, StraightRoute(-40, 300, 12), MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig"));
    w.harness.Step();
    HoldStill(ai->Car());
    std::vector<float> resets;  // s of game time
    float backOutAt = -1, backOutEnd = -1;
    float steerBefore = 0, steerBackingOut = 0, brakeBackingOut = 0;
    float y = ai->GetTransform()->Position().y;
    while (Engine::Time::FixedTime() < 11.5f) {
        const bool wasReversing = ai->Reverse();
        steerBefore = wasReversing ? steerBefore : ai->Horizontal();
        w.harness.StepFixed(1);
        const float now = Engine::Time::FixedTime();  // the time the step ran at
        const float newY = ai->GetTransform()->Position().y;
        if (newY > y + 1.5f) resets.push_back(now);
        y = newY;
        if (!wasReversing && ai->Reverse()) {
            backOutAt = now;
            steerBackingOut = ai->Horizontal();
            brakeBackingOut = ai->BrakeReverse();
            EXPECT_EQ(ai->Acceleration(), 0.0f);
        }
        if (wasReversing && ai->Reverse()) {
            EXPECT_EQ(ai->Horizontal(), steerBackingOut) << "the controls stay while backing out";
            EXPECT_EQ(ai->BrakeReverse(), brakeBackingOut);
        }
        if (wasReversing && !ai->Reverse()) backOutEnd = now;
    }
    ASSERT_EQ(resets.size(), 3u);
    // Each wait is 2 s of steps and the step after it.
    EXPECT_NEAR(resets[0], 2.0f, 0.1f);
    EXPECT_NEAR(resets[1], 4.1f, 0.1f);
    EXPECT_NEAR(backOutAt, 6.1f, 0.1f) << "more than 6 s after game time 0";
    EXPECT_GT(steerBefore, 0.0f) << "the route lies to its right";
    EXPECT_FLOAT_EQ(steerBackingOut, -steerBefore);
    EXPECT_EQ(brakeBackingOut, 1.0f) << "backwards as hard as it pushed";
    EXPECT_NEAR(backOutEnd, backOutAt + 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(ai->LastReverseTime(), backOutEnd);
    EXPECT_NEAR(resets[2], backOutEnd + 2.0f, 0.05f) << "stuck again soon after: reset";
}

TEST(RaceDriver, AtTheEndOfAnOpenRouteItStopsWithTheHandBrake) {
    World w;
    RaceAIControl* ai = MakeDriver<RaceAIControl>({0, 0, 0}, 0, StraightRoute(-40, 60, 12), MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig"));
    w.harness.Step();
    HoldStill(ai->Car());
    w.harness.StepFixed(5);
    EXPECT_FALSE(ai->HandBrake());
    EXPECT_GT(ai->Acceleration(), 0.0f);
    ai->GetTransform()->SetPosition({0, 0.5f, 80});
    w.harness.StepFixed(2);
    ASSERT_TRUE(ai->Finished());
    EXPECT_TRUE(ai->HandBrake());
    EXPECT_EQ(ai->Vertical(), 0.0f);
    EXPECT_EQ(ai->Horizontal(), 0.0f);
}

// A content file's race member reaches the driver; any other configuration asset leaves the race
// values at their defaults. The ray origins sit around the car's body.
TEST(RaceDriver, TakesItsRaceValuesFromARaceAssetAndPlacesItsRaysAroundTheBody) {
    World w;
    auto* race = MakeConfig<Orvik::RaceAIConfigAsset>("RaceConfig");
    race->LoadEditorValues(nlohmann::json::parse(
        R"({"AIConfig": {"MaxSpeed": 44}, "RaceAIConfig": {"Aggressiveness": 0.9, "ObstacleHitDistance": 22, "HitPointHeight": 0.7}})"));
    RaceAIControl* own = MakeDriver<RaceAIControl>({0, 0, 0}, 0, StraightRoute(-40, 200, 12), race);
    RaceAIControl* plain = MakeDriver<RaceAIControl>({10, 0, 0}, 0, nullptr, MakeConfig("PlainConfig"));
    w.harness.Step();
    EXPECT_EQ(own->MaxSpeed(), 44.0f);
    EXPECT_FLOAT_EQ(own->Aggressiveness(), 0.9f);
    EXPECT_EQ(own->ObstacleHitDistance(), 22.0f);
    EXPECT_EQ(own->ChangeHorizontalOffsetSpeed(), 3.0f) << "absent members keep their defaults";
    EXPECT_EQ(plain->Aggressiveness(), 0.5f);
    EXPECT_EQ(plain->ObstacleHitDistance(), 15.0f);

    const Engine::Bounds& b = own->Car()->Bounds();
    const auto& front = own->MainHitPoints();
    EXPECT_FLOAT_EQ(front[0].x, -(b.extents.x + 0.7f));
    EXPECT_FLOAT_EQ(front[1].x, b.extents.x + 0.7f);
    EXPECT_FLOAT_EQ(front[2].z, b.extents.z + 1.0f);
    for (const Vector3& p : front) EXPECT_FLOAT_EQ(p.y, 0.7f);
    const auto& rear = own->AdditionalHitPoints();
    EXPECT_FLOAT_EQ(rear[1].x, b.extents.x + 1.2f);
    EXPECT_FLOAT_EQ(rear[0].z, -b.extents.z);
}

}  // namespace
