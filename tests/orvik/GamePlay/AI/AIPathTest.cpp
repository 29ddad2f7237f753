/*
 * Checks how a route turns a distance into a position, direction, side widths and speed limit, for
 * looped, open and degenerate routes. Each test builds its routes through MakeRoute inside its own
 * harness. A position query also leaves its segment indices on the path, so the checks on them
 * must follow the query they belong to. The last test covers the list of live routes that the
 * paths share.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "tests/Support/AIRoutes.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Orvik::AIPath;

using AITest::MakeRoute;
using AITest::Waypoint;

// Sides of 10, walked +Z, +X, -Z and back. Only the first two waypoints set widths and a limit, so
// blending is checked between them.
const std::vector<Waypoint> kSquare = {{{0, 0, 0}, 1, 2, 10}, {{0, 0, 10}, 3, 4, 20}, {{10, 0, 10}}, {{10, 0, 0}}};

TEST(AIPath, ALoopedSquareWrapsItsDistanceAroundItsLength) {
    Engine::Testing::Harness h;
    AIPath* path = MakeRoute(kSquare);
    EXPECT_FLOAT_EQ(path->Length(), 40.0f);
    EXPECT_EQ(path->Points().size(), 5u) << "the first waypoint closes the loop";
    EXPECT_EQ(path->Distances(), (std::vector<float>{0, 10, 20, 30, 40}));

    float left, right, limit;
    // 45 - 40 = 5, half way along the first segment, so left is (1 + 3) / 2 = 2, right (2 + 4) / 2
    // = 3 and the limit (10 + 20) / 2 = 15.
    const Vector3 at45 = path->GetRoutePosition(45, left, right, limit);
    EXPECT_EQ(path->P1n, 0);
    EXPECT_EQ(path->P2n, 1);
    EXPECT_FLOAT_EQ(path->I, 0.5f);
    EXPECT_EQ(at45, path->GetRoutePosition(5, left, right, limit));
    EXPECT_FLOAT_EQ(left, 2.0f);
    EXPECT_FLOAT_EQ(right, 3.0f);
    EXPECT_FLOAT_EQ(limit, 15.0f);
    // Index 4 repeats the first waypoint, so the neighbour before it is 3, not 4.
    EXPECT_EQ(path->P0n, 3) << "the first segment bends in from the last waypoint";
    EXPECT_LT(at45.x, 0.0f) << "curved outward, not a straight line";

    EXPECT_EQ(path->GetRoutePosition(40, left, right, limit), Vector3(0, 0, 0)) << "a full lap is the first waypoint";
    // Negative distances wrap too: -30 + 40 = 10.
    EXPECT_EQ(path->GetRoutePosition(-30, left, right, limit), path->GetRoutePosition(10, left, right, limit));
    const Orvik::RoutePoint p = path->GetRoutePoint(20);
    EXPECT_EQ(p.Position, Vector3(10, 0, 10));
    EXPECT_NEAR(p.Direction.Magnitude(), 1.0f, 1e-5f);
    // At this corner +X travel turns to -Z, so the direction keeps an X part.
    EXPECT_GT(p.Direction.x, 0.0f);
}

TEST(AIPath, AnOpenRouteEndsAtItsLastWaypointAndStartsStraight) {
    Engine::Testing::Harness h;
    AIPath* path = MakeRoute({{{0, 0, 0}}, {{0, 0, 10}}, {{10, 0, 10}}}, false);
    EXPECT_FLOAT_EQ(path->Length(), 20.0f) << "no closing segment";
    EXPECT_EQ(path->Points().size(), 3u);
    // 5 past the end stays at the end instead of wrapping to 5. The direction there is zero, so
    // callers cannot count on unit length.
    const Orvik::RoutePoint end = path->GetRoutePoint(25);
    EXPECT_EQ(end.Position, Vector3(10, 0, 10));
    EXPECT_EQ(end.Direction, Vector3::zero());
    float left, right, limit;
    path->GetRoutePosition(4, left, right, limit);
    EXPECT_EQ(path->P0n, 0);
    EXPECT_EQ(path->P1n, 0) << "the first point twice";
    EXPECT_EQ(path->GetLastPoint()->Position(), Vector3(10, 0, 10));
}

TEST(AIPath, SpeedLimitsAreKeptWithinTheRoutesBound) {
    Engine::Testing::Harness h;
    AIPath* path = MakeRoute({{{0, 0, 0}, 0, 0, -5}, {{0, 0, 10}, 0, 0, 300}}, true, 40);
    // The limits stored in the route itself are changed: -5 rises to 0 and 300 drops to the bound
    // of 40.
    EXPECT_EQ(path->Waypoints[0].SpeedLimit, 0.0f);
    EXPECT_EQ(path->Waypoints[1].SpeedLimit, 40.0f);
}

TEST(AIPath, ARouteOfFewerThanTwoWaypointsHasNoLength) {
    Engine::Testing::Harness h;
    // The lone waypoint lies off the origin so that its position differs from the zero vector an
    // empty route gives.
    for (const auto& points : {std::vector<Waypoint>{}, std::vector<Waypoint>{{{3, 0, 4}}}}) {
        AIPath* path = MakeRoute(points);
        EXPECT_EQ(path->Length(), 0.0f);
        EXPECT_TRUE(path->Points().empty());
        const Orvik::RoutePoint p = path->GetRoutePoint(12);
        EXPECT_EQ(p.Position, points.empty() ? Vector3::zero() : points[0].at);
        EXPECT_EQ(p.Direction, Vector3::zero());
    }
}

TEST(AIPath, TheFirstRouteIsTheFirstOneCreatedWhileNoneWasAlive) {
    Engine::Testing::Harness h;
    AIPath* first = MakeRoute(kSquare);
    AIPath* second = MakeRoute(kSquare);
    EXPECT_EQ(AIPath::FirstPath(), first);
    Engine::Destroy(first->GetSceneObject());
    h.Step();
    EXPECT_EQ(AIPath::FirstPath(), nullptr) << "a destroyed route is not handed out";
    AIPath* third = MakeRoute(kSquare);
    EXPECT_EQ(AIPath::FirstPath(), nullptr) << "the second route still lives";
    EXPECT_EQ(AIPath::AIPaths().size(), 2u);
    // Both remaining routes must go before a new one can become the first.
    Engine::Destroy(second->GetSceneObject());
    Engine::Destroy(third->GetSceneObject());
    h.Step();
    AIPath* fourth = MakeRoute(kSquare);
    EXPECT_EQ(AIPath::FirstPath(), fourth);
    EXPECT_EQ(AIPath::AIPaths().size(), 1u);
}

}  // namespace
