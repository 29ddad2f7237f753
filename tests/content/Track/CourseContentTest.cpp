// Every race's course as the game loads it (base scene, then additive scene): where its points
// stand, that they stand on road a car can drive, and that what lies off the road is handled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Track/PlaceStyle.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Obstacle/ExplosiveMine.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"
#include "tests/Support/RaceTrack.h"

namespace TrackTests {
namespace {

using Content::EdgeKind;
using Engine::Vector3;

constexpr float kOnRoad = 0.05f;  // m: a point stands on the road when the road is this close below it
constexpr float kG = 9.81f;       // m/s²

bool IsAsphalt(const Engine::RaycastHit& hit) {
    // A hit without a transform, or on an object without a ground entity, gives null here and
    // counts as not asphalt.
    auto* entity = hit.GetTransform() ? hit.GetTransform()->GetSceneObject()->GetComponent<Orvik::ObjectGroundEntity>() : nullptr;
    return entity && entity->GroundType == Orvik::GroundType::Asphalt;
}

// Asphalt right below `p`, within kOnRoad.
::testing::AssertionResult StandsOnRoad(const Vector3& p) {
    Engine::RaycastHit hit;
    if (!GroundBelow(p, hit)) return ::testing::AssertionFailure() << "nothing below " << p.x << "," << p.y << "," << p.z;
    if (!IsAsphalt(hit)) return ::testing::AssertionFailure() << "no asphalt below " << p.x << "," << p.y << "," << p.z;
    // The gap is taken without its sign, so a point sunk into the road fails like one floating
    // over it: 0.04 m either way passes, 0.06 m does not.
    if (std::fabs(hit.point.y - p.y) > kOnRoad)
        return ::testing::AssertionFailure() << hit.GetTransform()->GetSceneObject()->GetName() << " " << (p.y - hit.point.y)
                                             << " m below " << p.x << "," << p.y << "," << p.z;
    return ::testing::AssertionSuccess();
}

// Loads one race per test, named by the parameter, and gives the tests both sides of it: the
// layout it was built from and the objects found in the scene. Most checks take counts and limits
// from the layout but positions from the scene, so the two have to agree. A fatal failure in SetUp
// keeps the test body from running, which is why the bodies use the layout and place without null
// checks.
class EveryCourse : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // Capturing starts before the race is loaded, so errors logged during the load are
        // counted.
        Engine::Testing::LogCapture log;
        track.emplace(harness, GetParam());
        ASSERT_NE(track->layout, nullptr);
        ASSERT_TRUE(track->loaded);
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 0) << "the race loads without an error line";
        place = Content::PlaceStyle::For(track->race->BaseSceneName());
        ASSERT_NE(place, nullptr) << "base scene " << track->race->BaseSceneName();
    }
    const Content::TrackLayout& Layout() const { return *track->layout; }
    const Content::CourseLine& Line() const { return *track->line; }
    // A missing object is recorded as a failure but does not stop the test; the origin stands in
    // for its position, so later failures at 0,0,0 may only follow from that one.
    Vector3 At(const std::string& path) const {
        Engine::SceneObject* o = track->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetTransform()->Position() : Vector3::zero();
    }
    float HalfWidth() const { return Layout().road.width * 0.5f; }
    float ToShoulderEdge() const { return HalfWidth() + Layout().road.shoulder; }

    Engine::Testing::Harness harness;
    // Declared after the harness it is built with, so it is destroyed first. It is optional
    // because it can be built only in SetUp, where a failed load can be asserted on.
    std::optional<RaceTrack> track;
    const Content::PlaceStyle* place = nullptr;
};

TEST_P(EveryCourse, StartsAtTheOriginAndPlacesItsPointsInTrackOrder) {
    const Content::TrackLayout& layout = Layout();
    EXPECT_EQ(layout.raceId, GetParam());
    Engine::SceneObject* start = track->Find("StartPoint");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetTransform()->Position(), Vector3::zero());
    EXPECT_EQ(start->GetTransform()->Forward(), Vector3::forward());

    // Along the course as the car meets them: the checkpoints in order, then the objective, then
    // the finish, with room to stop beyond it.
    std::vector<float> along;
    // Nearest turns each world position into a distance along the course, which makes order a
    // plain comparison of numbers even where the road bends back.
    for (size_t i = 0; i < layout.checkpoints.size(); ++i)
        along.push_back(Line().Nearest(At("CheckpointManager/Checkpoint " + std::to_string(i)), 0, Line().Length()));
    const float objective = Line().Nearest(At("Trigger Points/RaceObjectivePoint"), 0, Line().Length());
    const float finish = Line().Nearest(At("Trigger Points/RaceFinishPoint"), 0, Line().Length());
    ASSERT_FALSE(along.empty());
    EXPECT_GT(along.front(), 0.0f);
    // Neighbours must be more than 50 m apart: after a checkpoint at 120 m, the next has to lie
    // beyond 170 m.
    for (size_t i = 1; i < along.size(); ++i) EXPECT_GT(along[i], along[i - 1] + 50) << "checkpoint " << i;
    EXPECT_GT(objective, along.back());
    EXPECT_GT(finish, objective);
    EXPECT_GT(Line().Length() - finish, 50.0f) << "room to stop after the finish";
    // Numbering starts at 0, so the name one past the last must not exist; a leftover checkpoint
    // in the scene would be found here.
    EXPECT_EQ(track->Find("CheckpointManager/Checkpoint " + std::to_string(layout.checkpoints.size())), nullptr);
}

TEST_P(EveryCourse, StartCheckpointsAndWaypointsStandOnTheRoadWithRoomAheadAtEachCheckpoint) {
    EXPECT_TRUE(StandsOnRoad(At("StartPoint")));
    EXPECT_TRUE(StandsOnRoad(At("StartPoint") - Vector3(0, 0, 10))) << "road behind the start";
    for (size_t i = 0; i < Layout().checkpoints.size(); ++i) {
        SCOPED_TRACE("checkpoint " + std::to_string(i));
        const Vector3 p = At("CheckpointManager/Checkpoint " + std::to_string(i));
        EXPECT_TRUE(StandsOnRoad(p));
        // A respawn here faces world +Z: the road must lie ahead that way, no steeper than a road
        // climbs.
        for (float ahead = 4; ahead <= 24; ahead += 4) {
            Engine::RaycastHit hit;
            // Fatal, because without a hit there is no surface or height for the two checks below
            // to judge.
            ASSERT_TRUE(GroundBelow(p + Vector3(0, 0, ahead), hit, 6.0f)) << ahead << " m ahead";
            EXPECT_TRUE(IsAsphalt(hit)) << ahead << " m ahead";
            // The allowance grows with distance, 0.2 m plus a 12 % slope: 0.68 m up or down at 4 m
            // ahead, 3.08 m at 24 m.
            EXPECT_NEAR(hit.point.y, p.y, 0.2f + 0.12f * ahead) << ahead << " m ahead";
        }
    }
    for (const char* point : {"Trigger Points/RaceObjectivePoint", "Trigger Points/RaceFinishPoint"})
        EXPECT_TRUE(StandsOnRoad(At(point))) << point;
    for (size_t i = 0; i < Layout().nitro.size(); ++i)
        EXPECT_TRUE(StandsOnRoad(At("Trigger Points/NitroItem " + std::to_string(i)))) << "nitro " << i;
    for (size_t i = 0; i < Layout().waypoints.size(); ++i)
        EXPECT_TRUE(StandsOnRoad(At("AIPath/Waypoint " + std::to_string(i)))) << "waypoint " << i;
}

// A route follower at each waypoint's limit turns no harder than 0.8 g allows; waypoints lie
// close enough to follow the road's bends.
TEST_P(EveryCourse, WaypointsAreSpacedToFollowTheRoadAndTheirSpeedLimitsHoldItsBends) {
    const auto& waypoints = Layout().waypoints;
    std::vector<Vector3> p;
    for (size_t i = 0; i < waypoints.size(); ++i) p.push_back(At("AIPath/Waypoint " + std::to_string(i)));
    // The loop above finds the waypoints the layout lists; the child count also catches extra ones
    // in the scene.
    ASSERT_EQ(track->Find("AIPath")->GetTransform()->ChildCount(), static_cast<int>(waypoints.size()));
    for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE("waypoint " + std::to_string(i));
        EXPECT_GT(waypoints[i].speedLimit, 5.0f);
        EXPECT_LT(waypoints[i].speedLimit, 45.0f);
        // On a road 12 m wide the half width is 6 m, so the line may run up to 5 m from the
        // middle.
        EXPECT_LT(std::fabs(waypoints[i].offset), HalfWidth() - 1.0f) << "racing line within the asphalt";
        if (i + 1 < p.size()) {
            const float gap = (p[i + 1] - p[i]).Magnitude();
            EXPECT_GT(gap, 4.0f);
            EXPECT_LT(gap, 30.0f);
        }
        // A bend needs a neighbour on both sides, so the first and last waypoints have no radius
        // to check.
        if (i == 0 || i + 1 >= p.size()) continue;
        Vector3 a = p[i - 1], b = p[i], c = p[i + 1];
        // Heights are dropped so that only the bend seen from above counts, not a crest or a dip.
        a.y = b.y = c.y = 0;
        const float twiceArea = Vector3::Cross(b - a, c - a).Magnitude();
        // Three points in a line span no area; skipping them also avoids dividing by zero below.
        if (twiceArea < 1e-3f) continue;  // straight
        // Radius of the circle through the three points: the product of the sides over four times
        // the triangle's area. For (0,0), (10,0) and (10,10) the sides are 10, 10 and 14.14 and
        // twiceArea is 100, so the radius is 1414 / 200 = 7.07 m.
        const float radius = (b - a).Magnitude() * (c - b).Magnitude() * (c - a).Magnitude() / (2 * twiceArea);
        const float v = waypoints[i].speedLimit;
        // Sideways acceleration is v² / r. On a 50 m radius the bound is 7.85 m/s², which allows a
        // limit of up to about 19.8 m/s.
        EXPECT_LE(v * v / radius, 0.8f * kG) << "radius " << radius << " m at " << v << " m/s";
    }
}

// The drivers' route keeps wide of every mine: the car's half width and the mine's trigger reach
// with a metre to spare.
TEST_P(EveryCourse, TheDriversRouteKeepsWideOfEveryMine) {
    constexpr float kClear = 2.5f;  // m, horizontal
    std::vector<Vector3> route;
    for (size_t i = 0; i < Layout().waypoints.size(); ++i) route.push_back(At("AIPath/Waypoint " + std::to_string(i)));
    for (Korvanta::ExplosiveMine* mine : Engine::FindObjectsOfType<Korvanta::ExplosiveMine>()) {
        Vector3 m = mine->GetTransform()->Position();
        m.y = 0;
        // Starts far beyond any real distance so the first segment replaces it. A course without
        // mines passes, as the outer loop then has nothing to check.
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < route.size(); ++i) {
            Vector3 a = route[i], b = route[i + 1];
            a.y = b.y = 0;
            // Finds the closest point on the segment as a share of its length, clamped so it
            // cannot lie past either end. With a at (0,0), b at (10,0) and the mine at (13,4), the
            // share is 130 / 100, clamped to 1, and the distance is 5 m from b. The small floor
            // keeps two coinciding waypoints from dividing by zero.
            const float t = std::clamp(Vector3::Dot(m - a, b - a) / std::max((b - a).SqrMagnitude(), 1e-6f), 0.0f, 1.0f);
            nearest = std::min(nearest, (a + (b - a) * t - m).Magnitude());
        }
        EXPECT_GE(nearest, kClear) << "the mine at " << m.x << "," << m.z;
    }
}

TEST_P(EveryCourse, OutOfBoundsZonesLieOffTheRoadAndCoverItsDrops) {
    const std::vector<Box> zones = Zones("RaceGameOverPoint");
    ASSERT_FALSE(zones.empty());
    const float hw = HalfWidth(), hs = ToShoulderEdge();
    // Starting at minus the lead takes in the road behind the start line, where the car may also
    // stand.
    const auto stretches = Line().RoadStretches(-Layout().road.lead);
    for (const auto& stretch : stretches)
        for (float s = stretch.from; s < stretch.to; s += 2.0f)
            for (float offset = -hs; offset <= hs; offset += hw * 0.25f)
                for (float up : {0.1f, 1.5f, 3.0f}) {
                    const Vector3 p = Line().PointAt(s, offset, up);
                    // Fatal, so a misplaced zone is reported once and not for every sample it
                    // covers.
                    ASSERT_FALSE(InAny(zones, p)) << "a zone over the road " << s << " m along, " << offset << " m across";
                }
    // Below every gap, where a car that falls short ends up.
    for (size_t i = 0; i + 1 < stretches.size(); ++i) {
        const float from = stretches[i].to, to = stretches[i + 1].from;
        // Breaks shorter than half a metre are treated as joints in the road; the category test
        // counts gaps by the same limit.
        if (to - from < 0.5f) continue;
        const float mid = (from + to) * 0.5f;
        // Over ground the probe sits half a metre above it, where a fallen car would rest;
        // elsewhere it sits 10 m under the course line.
        const float floor = place->hasGround ? place->groundTop + 0.5f : Line().At(mid).position.y - 10.0f;
        // Shifts the point on the line down to that height: with the line at 12 m and the floor at
        // 0.5 m it moves by -11.5 m.
        EXPECT_TRUE(InAny(zones, Line().PointAt(mid, 0, 0) + Vector3(0, floor - Line().At(mid).position.y, 0)))
            << "gap at " << mid << " m";
    }
    // Beside the road over a drop: over water every edge drops to it; on the ground, drop edges.
    for (float s = 0; s < Line().Length(); s += 10.0f) {
        EdgeKind left, right;
        Layout().EdgesAt(s, left, right);
        for (float side : {-1.0f, 1.0f}) {
            const bool drop = !place->hasGround || (side < 0 ? left : right) == EdgeKind::Drop;
            // Stretches without road are left out here because the gap check above covers them.
            if (!drop || !Line().HasRoad(s)) continue;
            // Six metres out from the shoulder's edge, clear of the strip where the first check
            // forbids zones.
            Vector3 below = Line().PointAt(s, side * (hs + 6));
            // Over water the probe is 5 m above the surface, so the zone has to reach a falling
            // car before the water does.
            below.y = place->hasGround ? place->groundTop + 0.5f : place->waterLevel + 5.0f;
            EXPECT_TRUE(InAny(zones, below)) << "drop " << s << " m along on the " << (side < 0 ? "left" : "right");
        }
    }
}

// The intro's shots and the finish camera stand in the open and see what they look at.
TEST_P(EveryCourse, CamerasStandInTheOpenWithAClearViewOfTheirTarget) {
    struct View {
        std::string what;
        Vector3 from, to;
    };
    std::vector<View> views;
    for (size_t i = 0; i < Layout().cinematic.size(); ++i)
        views.push_back({"shot " + std::to_string(i), At("TrackCinematicController/Shot " + std::to_string(i)),
                         Line().PointAt(Layout().cinematic[i].to)});
    views.push_back({"finish camera", At("TrackFinishCameraController"), Line().PointAt(Layout().finish, 0, 1.0f)});
    // At least two intro shots besides the finish camera, so an empty list of shots cannot pass
    // unnoticed.
    ASSERT_GE(views.size(), 3u);
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        // Triggers are ignored here and in the ray below, since zones and checkpoints neither hide
        // a view nor enclose a camera.
        EXPECT_FALSE(Engine::Physics::CheckSphere(v.from, 0.5f, Engine::Physics::kDefaultRaycastLayers, Engine::QueryTriggerInteraction::Ignore))
            << "inside something";
        const Vector3 ray = v.to - v.from;
        // The ray stops half a metre short, so a surface right at the target does not count as
        // blocking it.
        EXPECT_FALSE(Engine::Physics::Raycast(v.from, ray, ray.Magnitude() - 0.5f, Engine::Physics::kDefaultRaycastLayers,
                                              Engine::QueryTriggerInteraction::Ignore))
            << "the view is blocked";
    }
}

// What makes a race of its category: Beginner wide and short with boosters, one jump and nitro;
// Professional longer, with gaps to jump and room for the props that come later; Master long and
// narrow, with chained jumps, stuck traps and drops where the camera lets go.
TEST_P(EveryCourse, HasWhatItsCategoryAsksFor) {
    const Content::TrackLayout& layout = Layout();
    const Korvanta::RaceCategoryListHolderSO* category = track->race->RaceCategoryListHolder();
    ASSERT_NE(category, nullptr);
    const auto stretches = Line().RoadStretches(-layout.road.lead);
    int gaps = 0;
    // Each comparison adds 0 or 1, so this counts the breaks of more than half a metre between
    // neighbouring stretches.
    for (size_t i = 0; i + 1 < stretches.size(); ++i) gaps += stretches[i + 1].from - stretches[i].to > 0.5f;
    int chained = 0;
    // Counts neighbouring pairs less than 80 m apart, not jumps: areas at 100, 150 and 300 m give
    // 1, from the first pair alone.
    for (size_t i = 0; i + 1 < layout.jumpAreas.size(); ++i) chained += layout.jumpAreas[i + 1].at - layout.jumpAreas[i].at < 80;
    const bool isLong = track->race->RaceLength() == Korvanta::RaceLength::Long;
    // Holds both ways: a race marked long must exceed 1900 m, and one not marked so must not.
    EXPECT_EQ(isLong, Line().Length() > 1900) << Line().Length() << " m";
    switch (category->RaceCategory()) {
        case Korvanta::RaceCategory::Beginner:
            EXPECT_GE(layout.road.width, 12.0f);
            EXPECT_GE(layout.boosters.size(), 2u);
            EXPECT_EQ(layout.jumpAreas.size(), 1u);
            EXPECT_GE(layout.nitro.size(), 1u);
            EXPECT_EQ(gaps, 0);
            break;
        case Korvanta::RaceCategory::Professional:
            EXPECT_LT(layout.road.width, 12.0f);
            EXPECT_GE(gaps, 1);
            // Only the slots are asked for, by kind; whether a prop stands in them is not checked
            // here.
            for (const char* kind : {"Mine", "BoxWall", "Ragdoll", "Elevator"})
                EXPECT_TRUE(std::any_of(layout.propSlots.begin(), layout.propSlots.end(), [&](const auto& p) { return p.kind == kind; }))
                    << "room for a " << kind;
            break;
        case Korvanta::RaceCategory::Master:
            EXPECT_LE(layout.road.width, 9.0f);
            EXPECT_TRUE(isLong);
            EXPECT_GE(chained, 1) << "jumps in a row";
            EXPECT_GE(layout.stuckTraps.size(), 1u);
            // The traps and drops must exist as zones in the loaded scene too, not just as entries
            // in the layout.
            EXPECT_FALSE(Zones("VehicleStuckPoint").empty());
            EXPECT_FALSE(Zones("CameraUnfollowPoint Sky").empty()) << "drops where the camera lets go";
            break;
        case Korvanta::RaceCategory::FreeRoam:
            EXPECT_EQ(track->race->BaseSceneName(), "Canyon") << "the free-roam map";
            break;
        // A category without a case of its own fails, so a new one has to state its expectations
        // here.
        default: ADD_FAILURE() << "no category";
    }
}

// The race id becomes the test's name, so ids must be unique and use only characters GoogleTest
// accepts in names: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Races, EveryCourse, ::testing::ValuesIn(AllRaceIds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace TrackTests
