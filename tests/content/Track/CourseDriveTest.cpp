// The hatch driven along every race's course by a plain route follower of the test's own: it
// steers at a point ahead on the course's route and holds the route's speed limits. It must reach
// the finish point without leaving the asphalt, falling or entering an out-of-bounds zone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/ICarControl.h"
#include "tests/Support/RaceTrack.h"

namespace TrackTests {
namespace {

using Engine::Vector3;

constexpr float kDt = 0.02f;         // s, fixed step
constexpr float kWheelbase = 2.45f;  // m, the hatch's
constexpr float kBraking = 3.5f;     // m/s², what it plans to slow down by before a slower waypoint

// Pure pursuit along the waypoints at their speed limits.
class RouteFollower : public Engine::Component, public Orvik::ICarControl {
public:
    std::vector<Vector3> points;
    std::vector<float> limits;  // m/s
    Engine::Ref<Orvik::CarController> car;

    float Acceleration() const override { return _throttle; }
    float BrakeReverse() const override { return _brake; }
    float Horizontal() const override { return _steer; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
    bool BoosterArea() const override { return false; }

    void FixedUpdate() override {
        Orvik::CarController* c = car.Get();
        if (!c || points.size() < 2) return;
        const Vector3 at = c->GetTransform()->Position();
        const float speed = c->CurrentSpeed();
        // Past every waypoint whose segment the car has left behind.
        while (_next + 1 < points.size() && Vector3::Dot(Level(points[_next] - points[_next - 1]), Level(at - points[_next])) > 0) ++_next;
        Steer(*c, at, speed);
        const float target = TargetSpeed(at);
        _throttle = std::clamp((target - speed) * 0.6f, 0.0f, 1.0f);
        _brake = std::clamp((speed - target - 0.5f) * 0.4f, 0.0f, 1.0f);
    }

private:
    static Vector3 Level(Vector3 v) {
        v.y = 0;
        return v;
    }

    // The point `ahead` m further along the route than the car's place on it.
    Vector3 Ahead(const Vector3& at, float ahead) const {
        Vector3 from = at;
        for (size_t i = _next; i < points.size(); ++i) {
            const float d = Level(points[i] - from).Magnitude();
            if (d >= ahead) return from + Level(points[i] - from) * (ahead / d);
            ahead -= d;
            from = points[i];
        }
        return points.back();
    }

    void Steer(const Orvik::CarController& c, const Vector3& at, float speed) {
        const Vector3 target = Ahead(at, std::clamp(0.6f * speed + 4.0f, 7.0f, 24.0f));
        const Vector3 forward = Level(c.GetTransform()->Forward()).Normalized(), to = Level(target - at);
        const float distance = std::max(to.Magnitude(), 0.1f);
        const float alpha = std::atan2(Vector3::Cross(forward, to).y, Vector3::Dot(forward, to));
        const float wheel = std::atan(2.0f * kWheelbase * std::sin(alpha) / distance) * Engine::Mathf::Rad2Deg;
        const auto& steer = c.Steer;
        const float scale = steer.EnableSteerLimit ? std::max(steer.SteerLimitCurve.Evaluate(speed), 0.05f) : 1.0f;
        _steer = std::clamp(wheel / (scale * steer.MaxSteerAngle), -1.0f, 1.0f);
    }

    // The slowest speed the limits ahead allow, counting the room there is to brake for them.
    float TargetSpeed(const Vector3& at) const {
        float target = limits[_next], distance = Level(points[_next] - at).Magnitude();
        for (size_t i = _next; i < points.size() && distance < 150; ++i) {
            if (i > _next) distance += Level(points[i] - points[i - 1]).Magnitude();
            target = std::min(target, std::sqrt(limits[i] * limits[i] + 2 * kBraking * distance));
        }
        return target;
    }

    size_t _next = 1;
    float _throttle = 0, _brake = 0, _steer = 0;
};

struct Drive {
    std::string race;
    bool jumpKick;  // the jump areas add their upward push as the race will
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
    // Each jump area with the push its layout gives it.
    const std::vector<Box> jumps = Zones("JumpArea");
    ASSERT_EQ(jumps.size(), layout.jumpAreas.size());
    std::vector<float> push;
    for (const Box& jump : jumps) {
        const float at = line.Nearest(jump.centre, 0, line.Length());
        auto area = std::min_element(layout.jumpAreas.begin(), layout.jumpAreas.end(), [&](const auto& a, const auto& b) {
            return std::fabs(a.at + a.length * 0.5f - at) < std::fabs(b.at + b.length * 0.5f - at);
        });
        push.push_back(area->force);
    }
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
            if (!jumped[j] && jumps[j].Holds(p)) {
                jumped[j] = true;
                if (GetParam().jumpKick) car->RB()->AddForce(Vector3::up() * push[j], Engine::ForceMode::VelocityChange);
            }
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
