#include "content/Track/OvalRoute.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "orvik/GamePlay/AI/AIPath.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"

namespace Content {

namespace {

constexpr int kBendSteps = 6;         // 30 degree steps round each half circle
constexpr float kBrakeDecel = 3.0f;   // m/s²: the straights' limits fall at this rate towards a bend

struct Point {
    Engine::Vector3 at;
    float speed;  // m/s
};

// From `from` along `direction` (a unit vector in x, z), then the half circle turning right. The
// curve through the waypoints takes every segment in the same parameter time, so a long segment
// beside short ones would overshoot and loop back: the straight's waypoints are as far apart as the
// bend's. Its speed limits fall from the straight's towards the bend's so that a car can brake in
// time, wherever it reads them.
void StraightThenBend(std::vector<Point>& points, const OvalRoute& oval, const Engine::Vector3& from, float direction) {
    const float chord = 2.0f * oval.radius * std::sin(Engine::Mathf::PI / (2.0f * kBendSteps));  // metres between bend waypoints
    const int segments = std::max(1, static_cast<int>(std::ceil(oval.straight / chord)));
    for (int i = 0; i <= segments; ++i) {
        const float along = oval.straight * static_cast<float>(i) / static_cast<float>(segments);
        const float toBend = std::min(along, oval.straight - along);  // metres to the nearer end
        const float limit = std::min(oval.straightSpeed, std::sqrt(oval.bendSpeed * oval.bendSpeed + 2.0f * kBrakeDecel * toBend));
        points.push_back({from + Engine::Vector3{0, 0, direction * along}, limit});
    }
    const Engine::Vector3 centre = from + Engine::Vector3{direction * oval.radius, 0, direction * oval.straight};
    for (int k = 1; k < kBendSteps; ++k) {
        // Turning right round the centre: from the straight's side, over the far end, to the other side.
        const float a = Engine::Mathf::PI * static_cast<float>(k) / kBendSteps;
        points.push_back({centre + Engine::Vector3{-direction * std::cos(a) * oval.radius, 0, direction * std::sin(a) * oval.radius},
                          oval.bendSpeed});
    }
}

}  // namespace

Orvik::AIPath* BuildOvalRoute(const std::string& name, const OvalRoute& oval, Orvik::BaseAIConfigAsset* config) {
    std::vector<Point> points;
    StraightThenBend(points, oval, oval.start, 1.0f);
    StraightThenBend(points, oval, oval.start + Engine::Vector3{2 * oval.radius, 0, oval.straight}, -1.0f);

    auto* o = Engine::SceneObject::Create(name);
    o->SetActive(false);  // the route takes its waypoints when it wakes
    auto* path = o->AddComponent<Orvik::AIPath>();
    path->AIConfigAsset = config;
    int index = 0;
    for (const Point& p : points) {
        auto* waypoint = Engine::SceneObject::Create("Waypoint " + std::to_string(index++), o->GetTransform())->GetTransform();
        waypoint->SetPosition(p.at);
        path->Waypoints.push_back({waypoint, oval.overtakeRoom, oval.overtakeRoom, p.speed});
    }
    o->SetActive(true);
    return path;
}

}  // namespace Content
