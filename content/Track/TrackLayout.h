#pragma once

#include <string>
#include <vector>

#include "engine/Storage/ScriptableObject.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Content {

// What lies beside the road's shoulder.
enum class EdgeKind {
    Open,     // the shoulder runs out onto the ground of the place
    Barrier,  // a guard rail
    Wall,     // a rock face rising beside the road
    Drop,     // nothing: the deck ends and the ground (or water) lies far below
};

// One piece of a course's centre line, laid end to end from the start point (the world origin,
// facing +Z).
struct CourseSegment {
    enum class Kind { Straight, Turn, Ramp, Gap };
    Kind kind = Kind::Straight;
    float length = 0;  // m along the centre line (a turn's follows from its angle and radius)
    float turn = 0;    // degrees of heading change, positive turns right (turns only)
    float radius = 0;  // m, of the centre line (turns only)
    float climb = 0;   // m gained over a straight or turn (eased in and out), or a ramp's height (linear, up to its lip)
    float drop = 0;    // m that the road after a gap lies below the lip before it (gaps only)
};

// A place along the course: `at` m along the centre line, `offset` m to its right (negative: left),
// `height` m above the road surface there.
struct CoursePoint {
    float at = 0;
    float offset = 0;
    float height = 0;
};

// A race's course as a designer lays it out: the road, the centre line and everything placed along
// it. The geometry and the marker objects of the race's additive scene are built from it. Loaded
// as "Tracks/<raceId>"; a file that does not describe a course fails to load with one error line
// naming the member.
class TrackLayout : public Engine::ScriptableObject {
public:
    struct Road {
        float width = 10;     // m, asphalt from edge to edge
        float shoulder = 2;   // m, loose ground beyond each edge of the asphalt
        Orvik::GroundType shoulderGround = Orvik::GroundType::Gravel;
        float lead = 30;      // m of road behind the start point
        EdgeKind left = EdgeKind::Open, right = EdgeKind::Open;  // beside the shoulders, unless an edge range says otherwise
    };
    struct EdgeRange {
        float from = 0, to = 0;  // m along the course
        EdgeKind left = EdgeKind::Open, right = EdgeKind::Open;
    };
    struct FinishCamera {
        float at = 0;         // m, where the finish-camera point lies across the road
        CoursePoint camera;   // where the finish camera stands; it looks at the finish line
    };
    struct Stretch {
        float at = 0;         // m, start of the stretch
        float length = 0;     // m along the course
    };
    struct JumpArea {
        float at = 0, length = 0;  // m
        float force = 0;           // m/s of velocity the jump adds, straight up
    };
    struct Pickup {
        float at = 0, offset = 0;  // m
        float seconds = 1;         // s of nitro it gives
    };
    enum class Side { Left, Right, Both };
    struct StuckTrap {
        float at = 0;  // m, where the trap opens beside the road
        Side side = Side::Right;
    };
    struct UnfollowStretch {
        float from = 0, to = 0;  // m; the camera stops following a car that falls off the road here
        Side side = Side::Both;
    };
    // A prop standing beside or on the road: "Mine", "MineField" (mines along `length` m of road),
    // "BoxWall" (across the road), "BoxStack", "Ragdoll", "Elevator" (a lift beside the road, its
    // lower stop level with it), "SpinningSign" (turns as a car passes) or "BarrelDrop" (a chute
    // that lets barrels fall, on a place with ground).
    struct PropSlot {
        std::string kind;
        float at = 0, offset = 0;  // m
        float length = 0;          // m along the course from `at` (a mine field's)
    };
    static const std::vector<std::string>& PropKinds();
    struct CinematicShot {
        CoursePoint from, to;  // the camera's place and the point it looks at
        float duration = 2;    // s
    };
    struct Waypoint {
        float at = 0, offset = 0;  // m: the racing line
        float speedLimit = 0;      // m/s
    };

    // Designer-set.
    std::string raceId;
    Road road;
    std::vector<CourseSegment> course;
    std::vector<EdgeRange> edges;
    std::vector<float> checkpoints;  // m along the course, in track order
    float objective = 0;             // m
    float finish = 0;                // m
    FinishCamera finishCamera;
    std::vector<Stretch> boosters;
    std::vector<JumpArea> jumpAreas;
    std::vector<Pickup> nitro;
    std::vector<StuckTrap> stuckTraps;
    std::vector<UnfollowStretch> unfollow;
    std::vector<PropSlot> propSlots;
    std::vector<CinematicShot> cinematic;
    std::vector<Waypoint> waypoints;

    // The layout of a race by its id, or null with an error line.
    static TrackLayout* ForRace(const std::string& raceId);

    // Total length of the centre line from the start point, m.
    float CourseLength() const;
    // The edges at `at` m along the course: the last edge range holding it, else the road's.
    void EdgesAt(float at, EdgeKind& left, EdgeKind& right) const;

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Content
