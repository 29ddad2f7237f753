#pragma once

// A car driven along a route's waypoints by pure pursuit, at the route's speed limits: a driver of
// the tests' own, which knows nothing of the game's drivers.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Mathf.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/ICarControl.h"

namespace RouteTesting {

using Engine::Vector3;

constexpr float kWheelbase = 2.45f;  // m, the hatch's
constexpr float kBraking = 3.5f;     // m/s², what it plans to slow down by before a slower waypoint

// Pure pursuit along the waypoints at their speed limits (and never faster than `speedCap`).
class RouteFollower : public Engine::Component, public Orvik::ICarControl {
public:
    std::vector<Vector3> points;
    std::vector<float> limits;  // m/s
    float speedCap = 1e6f;      // m/s
    Engine::Ref<Orvik::CarController> car;

    // The car has been put back: it follows the route again from the first waypoint on.
    void Restart() { _next = 1; }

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
        const float target = std::min(TargetSpeed(at), speedCap);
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

}  // namespace RouteTesting
