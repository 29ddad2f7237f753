#pragma once

#include <string>
#include <vector>

#include "content/Track/CourseLine.h"
#include "content/Track/TrackLayout.h"
#include "engine/Core/Vector3.h"

namespace Content {

// The AI demo's circuit: a closed loop of flat asphalt, about 2.9 km, from the start line at the
// origin facing +Z and turning right all the way round (clockwise seen from above): the start
// straight, a fast right-hander, a chicane, a medium right, a long fast sweeper onto the back
// straight, a tight right, the bottom straight and two bends back onto the start straight.
// Designer-set: the pieces, the road, the obstacles and the boost zones. Computed from them: the
// two closing straights, the centre line, the bends, the barriers and the speed limits.
class AIDemoCircuit {
public:
    // Designer-set.
    static constexpr float RoadWidth = 12.0f;        // m of asphalt, edge to edge
    static constexpr float ShoulderWidth = 3.0f;     // m of gravel beyond each edge
    static constexpr float TopSpeed = 38.0f;         // m/s, the limit on the straights
    static constexpr float Grip = 5.0f;              // m/s², the sideways acceleration a bend's limit allows
    // The drift driver's own line: right of the obstacles (on the inside of every right-hander),
    // and limits that bring it into the bends too fast to take them without sliding.
    static constexpr float DriftLineOffset = 3.5f;   // m right of the centre line
    static constexpr float DriftGrip = 8.0f;         // m/s²
    static constexpr float DriftBraking = 8.0f;      // m/s²
    static constexpr float Braking = 4.0f;           // m/s², the slowing allowed on the way into a bend
    static constexpr float BrakeLead = 15.0f;        // m before a bend at which its limit is reached
    static constexpr float FastBendRadius = 80.0f;   // m: bends at least this wide have a barrier outside
    static constexpr float BarrierRunOn = 25.0f;     // m of barrier before and after such a bend
    static constexpr float WaypointSpacing = 8.0f;   // m between the route's waypoints
    static constexpr float OvertakeRoom = 4.5f;      // m either side of the route the drivers may use

    struct Bend {
        float from, to;  // m along the centre line
        float radius;    // m
        float turn;      // degrees, > 0 to the right
    };
    struct Barrier {
        float from, to;  // m along the centre line
        float side;      // -1 left of the road, +1 right
    };
    // Something on the racing line for the drivers to steer round.
    struct Obstacle {
        std::string name;
        float at, offset;     // m along and right of the centre line
        Engine::Vector3 size; // m
        bool loose;           // pushed about when hit; else it stays put
    };
    // A stretch where a computer driver may use its nitro.
    struct BoostZone {
        float at, length;     // m along the centre line
        float probability;    // 0..1 per entry
    };

    static const std::vector<CourseSegment>& Segments();
    static const CourseLine& Line();
    static float Length();  // m
    static const std::vector<Bend>& Bends();
    static std::vector<Barrier> Barriers();
    static const std::vector<Obstacle>& Obstacles();
    static const std::vector<BoostZone>& BoostZones();
    // Where a car can wait beside the circuit out of sight of the start: a gravel pad
    // LayByOffset m to the left of the straight after the first bend, facing the road.
    static float LayByAt();  // m along the centre line
    static constexpr float LayByOffset = -50.0f;  // m right of the centre line (< 0: left)
    // m/s for driving the centre line at `s` m: a bend's by its radius and `grip` (m/s²), and on
    // the way into it no more than braking at `braking` (m/s²) reaches by BrakeLead before it.
    static float SpeedLimitAt(float s, float grip = Grip, float braking = Braking);
    // s m along the centre line wrapped into one lap.
    static float Wrap(float s);
};

}  // namespace Content
