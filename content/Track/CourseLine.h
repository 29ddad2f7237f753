#pragma once

#include <vector>

#include "content/Track/TrackLayout.h"
#include "engine/Core/Vector3.h"

namespace Content {

// A point of the centre line and the way the road runs there.
struct CoursePose {
    Engine::Vector3 position;  // m, world, on the road surface
    float heading = 0;         // degrees from +Z, positive towards +X (to the right)
    float grade = 0;           // m of rise per m along the course

    Engine::Vector3 Forward() const;  // level unit vector along the road
    Engine::Vector3 Right() const;    // level unit vector to the road's right
};

// The centre line of a course: its segments laid end to end from the start point at the world
// origin, facing +Z. Distances run from 0 at the start point; before 0 and past the end the line
// goes on straight (and level) along the start's and the end's heading, so the lead behind the
// start and points placed beyond either end have somewhere to be.
class CourseLine {
public:
    explicit CourseLine(const std::vector<CourseSegment>& segments);

    float Length() const { return _length; }  // m

    CoursePose At(float s) const;
    // The point `offset` m to the right of the centre line at s, `height` m above the road surface.
    Engine::Vector3 PointAt(float s, float offset, float height = 0) const;
    Engine::Vector3 PointAt(const CoursePoint& p) const { return PointAt(p.at, p.offset, p.height); }

    // False inside a gap, where there is no road to drive on.
    bool HasRoad(float s) const;
    // The stretches of unbroken road from `from` to the end, in order. Every gap ends one, even a
    // gap of no length after a ramp's lip (the road after it lies lower).
    struct Stretch {
        float from, to;  // m
    };
    std::vector<Stretch> RoadStretches(float from) const;

    // Where segments meet, m along the course, in order: the road bends or changes grade there.
    std::vector<float> Joints() const;

    // The distance along the course of the centre-line point nearest to `p` (level distance),
    // searched within [from, to].
    float Nearest(const Engine::Vector3& p, float from, float to) const;

private:
    struct Piece {
        CourseSegment segment;
        float s0 = 0;             // m at its start
        Engine::Vector3 start;    // on the road surface
        float heading0 = 0;       // degrees
    };
    const Piece& PieceAt(float s) const;
    static CoursePose Evaluate(const Piece& piece, float t);

    std::vector<Piece> _pieces;
    float _length = 0;
    CoursePose _end;
};

}  // namespace Content
