/*
 * Turns a route's waypoints into a cached table of points and running distances, and answers
 * positions along it by metres. Awake enters the route in a list shared by all routes, then builds
 * the table that the queries search. Each query on a real curve also stores the segment it used in
 * the public members, so asking for a position changes the object.
 */
#include "orvik/GamePlay/AI/AIPath.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"
#include "engine/Objects/Transform.h"

namespace Orvik {

using Engine::Vector3;

namespace {

std::vector<Engine::Ref<AIPath>>& Paths() {
    static std::vector<Engine::Ref<AIPath>> paths;
    return paths;
}

Engine::Ref<AIPath>& First() {
    static Engine::Ref<AIPath> first;
    return first;
}

}  // namespace

const std::vector<Engine::Ref<AIPath>>& AIPath::AIPaths() { return Paths(); }
AIPath* AIPath::FirstPath() { return First().Get(); }

void AIPath::Awake() {
    auto& paths = Paths();
    // Dead references go first: only then does an empty list mean that no route is alive and this
    // one becomes the first path.
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const Engine::Ref<AIPath>& p) { return !p; }), paths.end());
    if (paths.empty()) First() = this;
    paths.emplace_back(this);
    CacheRoute();
}

void AIPath::CacheRoute() {
    const int n = static_cast<int>(Waypoints.size());
    _points.clear();
    _distances.clear();
    if (n > 1) {
        float sum = 0.0f;
        // Each point stores the sum before its own leg is added: waypoints at 0, 30 and 70 m on a
        // line give 0, 30, 70. The modulo also measures the leg back to the start, which only a
        // loop keeps, as a final entry of 140.
        for (int a = 0; a < n; ++a) {
            _points.push_back(Waypoints[a].position());
            _distances.push_back(sum);
            sum += Vector3::Distance(Waypoints[a].position(), Waypoints[(a + 1) % n].position());
        }
        if (LoopedPath) {
            _distances.push_back(sum);
            _points.push_back(Waypoints[0].position());
        }
    }
    _pointsCount = n;
    for (WaypointData& w : Waypoints) w.SpeedLimit = Engine::Mathf::Clamp(w.SpeedLimit, 0.0f, MaxSpeedLimit);
}

// Gives p1 at i = 0 and p2 at i = 1; p0 and p3 only bend the curve between, so segments meet at
// the waypoints.
Vector3 AIPath::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float i) {
    return (p1 * 2.0f + (p2 - p0) * i + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (i * i) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (i * i * i)) * 0.5f;
}

Vector3 AIPath::GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight, float& speedLimit) {
    const int n = _pointsCount;
    if (_points.size() < 2) {
        // No curve to follow: the lone waypoint (or nothing) answers.
        const WaypointData none;
        const WaypointData& w = Waypoints.empty() ? none : Waypoints.front();
        overtakeZoneLeft = w.OvertakeZoneLeft;
        overtakeZoneRight = w.OvertakeZoneRight;
        speedLimit = w.SpeedLimit;
        return w.position();
    }
    const float length = Length();
    float d;
    // The floor wraps negative distances too: on a 140 m loop -10 becomes 130 and 150 becomes 10.
    if (LoopedPath) d = length > 0.0f ? dist - length * std::floor(dist / length) : 0.0f;
    else d = std::min(dist, length);
    // NaN must not reach the search or the factor; the start of the route answers instead.
    if (!std::isfinite(d)) d = 0.0f;

    const int count = static_cast<int>(_distances.size());
    const int index = static_cast<int>(std::upper_bound(_distances.begin(), _distances.end(), d) - _distances.begin());
    P2n = index % n;
    P1n = (index + n - 1) % n;
    const float d1 = _distances[P1n], d2 = _distances[index % count];
    // Coinciding points would divide 0 by 0.
    I = d1 == d2 ? 0.0f : Engine::Mathf::Clamp01((d - d1) / (d2 - d1));

    const WaypointData& w1 = Waypoints[P1n];
    const WaypointData& w2 = Waypoints[P2n];
    overtakeZoneLeft = Engine::Mathf::Lerp(w1.OvertakeZoneLeft, w2.OvertakeZoneLeft, I);
    overtakeZoneRight = Engine::Mathf::Lerp(w1.OvertakeZoneRight, w2.OvertakeZoneRight, I);
    speedLimit = Engine::Mathf::Lerp(w1.SpeedLimit, w2.SpeedLimit, I);

    if (LoopedPath) {
        P0n = (index + n - 2) % n;
        P3n = (index + 1) % n;
    } else {
        // An open route has no neighbours beyond its ends, so the end point stands in for the
        // missing one.
        P0n = (std::max(index, 2) - 2) % n;
        P3n = std::min(index + 1, static_cast<int>(_points.size()) - 1);
    }
    P0 = _points[P0n];
    P1 = _points[P1n];
    P2 = _points[P2n];
    P3 = _points[P3n];
    return CatmullRom(P0, P1, P2, P3, I);
}

RoutePoint AIPath::GetRoutePoint(float dist) {
    RoutePoint point;
    point.Position = GetRoutePosition(dist, point.OvertakeZoneLeft, point.OvertakeZoneRight, point.SpeedLimit);
    float l = 0, r = 0, s = 0;
    // The direction comes from a second sample 0.1 m further on, and the segment members then
    // describe that sample. At the end of an open route both samples coincide and the direction is
    // zero.
    const Vector3 delta = GetRoutePosition(dist + 0.1f, l, r, s) - point.Position;
    point.Direction = delta.Magnitude() < 0.00001f ? Vector3::zero() : delta.Normalized();
    return point;
}

Engine::Transform* AIPath::GetLastPoint() const { return Waypoints.empty() ? nullptr : Waypoints.back().Point.Get(); }

}  // namespace Orvik
