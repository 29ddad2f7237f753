// The hatch driven along every race's course by a plain route follower of the test's own: it
// steers at a point ahead on the course's route and holds the route's speed limits. It must reach
// the finish point without leaving the asphalt, falling or entering an out-of-bounds zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Physics/Rigidbody.h"
#include "korvanta/InRace/JumpAreaController.h"
#include "tests/Support/RaceTrack.h"
#include "tests/Support/RouteFollower.h"

namespace TrackTests {
namespace {

using Engine::Vector3;

constexpr float kDt = 0.02f;         // s, fixed step
using RouteTesting::RouteFollower;

struct Drive {
    std::string race;
    bool jumpKick;  // the jump areas push the car up (as in the race); else they are switched off
};

void PrintTo(const Drive& d, std::ostream* os) { *os << d.race << (d.jumpKick ? " with jump kicks" : " on speed alone"); }

class EveryCourseDriven : public ::testing::TestWithParam<Drive> {
protected:
    Engine::Testing::Harness harness;
};

TEST_P(EveryCourseDriven, ReachesTheFinishOnTheRoad) {
    RaceTrack t(harness, GetParam().race);
    ASSERT_TRUE(t.loaded);
    const Content::TrackLayout& layout = *t.layout;
    const Content::CourseLine& line = *t.line;
    Orvik::CarController* car = t.PlaceCar("hatch");
    ASSERT_NE(car, nullptr);
    auto* driver = car->GetSceneObject()->AddComponent<RouteFollower>();
    driver->car = car;
    for (size_t i = 0; i < layout.waypoints.size(); ++i) {
        driver->points.push_back(t.Find("AIPath/Waypoint " + std::to_string(i))->GetTransform()->Position());
        driver->limits.push_back(layout.waypoints[i].speedLimit);
    }
    car->SetCarControl(driver);

    const std::vector<Box> outOfBounds = Zones("RaceGameOverPoint"), finish = Zones("RaceFinishPoint");
    ASSERT_EQ(finish.size(), 1u);
    const std::vector<Box> jumps = Zones("JumpArea");
    ASSERT_EQ(jumps.size(), layout.jumpAreas.size());
    if (!GetParam().jumpKick)
        for (auto* area : Engine::FindObjectsOfType<Korvanta::JumpAreaController>()) area->SetEnabled(false);
    std::vector<bool> jumped(jumps.size(), false);
    const float halfWidth = layout.road.width * 0.5f;
    float s = 0, widest = 0;
    const int steps = static_cast<int>(line.Length() / 8.0f / kDt);  // no slower than 8 m/s on average
    bool finished = false;
    for (int step = 0; step < steps && !finished; ++step) {
        harness.StepFixed(1);
        const Vector3 p = car->GetTransform()->Position();
        s = line.Nearest(p, std::max(s - 5.0f, -layout.road.lead), std::min(s + 40.0f, line.Length()));
        const Content::CoursePose pose = line.At(s);
        const float lateral = Vector3::Dot(p - pose.position, pose.Right());
        widest = std::max(widest, std::fabs(lateral));
        ASSERT_LT(std::fabs(lateral), halfWidth)
            << "off the asphalt " << s << " m along, " << lateral << " m right of the centre at " << car->CurrentSpeed() << " m/s";
        ASSERT_GT(p.y, pose.position.y - 1.5f) << "fallen " << s << " m along";
        ASSERT_GT(car->GetTransform()->Up().y, 0.5f) << "on its side " << s << " m along";
        ASSERT_FALSE(InAny(outOfBounds, p)) << "out of bounds " << s << " m along";
        for (size_t j = 0; j < jumps.size(); ++j)
            if (jumps[j].Holds(p)) jumped[j] = true;
        finished = InAny(finish, p);
    }
    ::testing::Test::RecordProperty("widest_from_centre_m", std::to_string(widest));
    EXPECT_TRUE(finished) << "stopped " << s << " m along at " << car->CurrentSpeed() << " m/s";
    EXPECT_EQ(std::count(jumped.begin(), jumped.end(), true), static_cast<long>(jumped.size())) << "every jump taken";
}

std::vector<Drive> Drives() {
    std::vector<Drive> drives;
    for (const std::string& id : AllRaceIds())
        for (bool kick : {false, true}) drives.push_back({id, kick});
    return drives;
}

INSTANTIATE_TEST_SUITE_P(Races, EveryCourseDriven, ::testing::ValuesIn(Drives()),
                         [](const auto& info) { return info.param.race + (info.param.jumpKick ? "_WithJumpKicks" : "_OnSpeedAlone"); });

}  // namespace
}  // namespace TrackTests
