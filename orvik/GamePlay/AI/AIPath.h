#pragma once

#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "orvik/GamePlay/AI/RoutePoint.h"
#include "orvik/GamePlay/AI/WaypointData.h"

namespace Engine {
class Transform;
}

namespace Orvik {

class BaseAIConfigAsset;

// A route for computer drivers: a smooth (uniform Catmull-Rom) curve through editor-placed
// waypoints, each with room to overtake and a speed limit. The route takes its waypoints' places
// when it is created; moving them later does not change it. A route needs two waypoints or more:
// with fewer its length is 0 and the drivers refuse it.
class AIPath : public Engine::Component {
public:
    // Designer-set.
    bool LoopedPath = true;        // the route closes from the last waypoint back to the first
    float MaxSpeedLimit = 150.0f;  // m/s, upper bound of every waypoint's speed limit
    Engine::Ref<BaseAIConfigAsset> AIConfigAsset;  // for drivers on this route that have none of their own
    std::vector<WaypointData> Waypoints;

    // Every route created so far; destroyed ones are dropped when a route is created.
    static const std::vector<Engine::Ref<AIPath>>& AIPaths();
    // The route created first while no other existed; null once it is destroyed.
    static AIPath* FirstPath();

    void Awake() override;

    RoutePoint GetRoutePoint(float dist);  // dist: metres along the route
    Engine::Vector3 GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight, float& speedLimit);
    static Engine::Vector3 CatmullRom(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                      const Engine::Vector3& p3, float i);
    Engine::Transform* GetLastPoint() const;

    // Run-time state, cached at creation.
    int PointsCount() const { return _pointsCount; }
    const std::vector<Engine::Vector3>& Points() const { return _points; }  // metres, world; looped: the first again at the end
    const std::vector<float>& Distances() const { return _distances; }       // metres along the route at each point
    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }  // metres

    // The segment evaluated last.
    int P0n = 0, P1n = 0, P2n = 0, P3n = 0;
    float I = 0.0f;  // interpolation factor 0..1 between P1 and P2
    Engine::Vector3 P0, P1, P2, P3;

private:
    void CacheRoute();

    int _pointsCount = 0;
    std::vector<Engine::Vector3> _points;
    std::vector<float> _distances;
};

}  // namespace Orvik
