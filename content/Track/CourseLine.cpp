/*
 * Chains segments into pieces that each remember their start distance, position and heading, and
 * turns a distance into a pose by evaluating the piece that holds it. The constructor evaluates
 * each piece at its end to place the next, so a changed segment can shift everything after it.
 * Later queries only read the pieces; offset points and the nearest-point search go through the
 * pose lookup.
 */
#include "content/Track/CourseLine.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Mathf.h"

namespace Content {

using Engine::Vector3;

namespace {

// Heading 0 gives +Z and 90 gives +X.
Vector3 Along(float headingDegrees) {
    const float h = headingDegrees * Engine::Mathf::Deg2Rad;
    return {std::sin(h), 0, std::cos(h)};
}
Vector3 RightOf(float headingDegrees) {
    const float h = headingDegrees * Engine::Mathf::Deg2Rad;
    return {std::cos(h), 0, -std::sin(h)};
}

}  // namespace

Vector3 CoursePose::Forward() const { return Along(heading); }
Vector3 CoursePose::Right() const { return RightOf(heading); }

CourseLine::CourseLine(const std::vector<CourseSegment>& segments) {
    Vector3 at;
    float heading = 0, s = 0;
    for (const CourseSegment& segment : segments) {
        Piece piece{segment, s, at, heading};
        const CoursePose end = Evaluate(piece, 1.0f);
        _pieces.push_back(piece);
        at = end.position;
        // The drop comes after the gap's end pose is taken: the line stays level across the gap
        // and the next piece starts lower.
        if (segment.kind == CourseSegment::Kind::Gap) at.y -= segment.drop;
        heading = end.heading;
        s += segment.length;
    }
    _length = s;
    _end = {at, heading, 0};
}

CoursePose CourseLine::Evaluate(const Piece& piece, float t) {
    const CourseSegment& g = piece.segment;
    CoursePose pose;
    if (g.kind == CourseSegment::Kind::Turn) {
        const float side = g.turn > 0 ? 1.0f : -1.0f;
        // The centre lies to the right for a positive turn. From the origin at heading 0, radius
        // 20 and turn 90 put it at (20, 0, 0), and t = 1 ends at (20, 0, 20).
        const Vector3 centre = piece.start + RightOf(piece.heading0) * (g.radius * side);
        pose.heading = piece.heading0 + g.turn * t;
        pose.position = centre - RightOf(pose.heading) * (g.radius * side);
    } else {
        pose.heading = piece.heading0;
        pose.position = piece.start + Along(piece.heading0) * (g.length * t);
    }
    // Climbs ease in and out so the grade has no kink where segments meet; a ramp is a straight
    // incline up to its lip, as a kicker is.
    pose.position.y = piece.start.y;
    if (g.kind == CourseSegment::Kind::Ramp) {
        pose.position.y += g.climb * t;
        pose.grade = g.climb / g.length;
    } else if (g.kind != CourseSegment::Kind::Gap && g.length > 0) {
        // A climb of 4 m over 40 m has risen 2 m halfway, with grade 0.15 there and 0 at both
        // ends.
        pose.position.y += g.climb * t * t * (3.0f - 2.0f * t);
        pose.grade = g.climb * 6.0f * t * (1.0f - t) / g.length;
    }
    return pose;
}

// Needs at least one piece; At returns early for an empty course.
const CourseLine::Piece& CourseLine::PieceAt(float s) const {
    // The last piece starting at or before s; pieces of no length never hold a point.
    auto it = std::upper_bound(_pieces.begin(), _pieces.end(), s, [](float v, const Piece& p) { return v < p.s0; });
    if (it != _pieces.begin()) --it;
    while (it != _pieces.begin() && it->segment.length <= 0) --it;
    return *it;
}

CoursePose CourseLine::At(float s) const {
    if (_pieces.empty()) return {};
    if (s < 0) return {Along(0) * s, 0, 0};
    if (s >= _length) {
        CoursePose pose = _end;
        pose.position += Along(_end.heading) * (s - _length);
        return pose;
    }
    const Piece& p = PieceAt(s);
    const float t = p.segment.length > 0 ? std::clamp((s - p.s0) / p.segment.length, 0.0f, 1.0f) : 0.0f;
    return Evaluate(p, t);
}

Vector3 CourseLine::PointAt(float s, float offset, float height) const {
    const CoursePose pose = At(s);
    return pose.position + pose.Right() * offset + Vector3(0, height, 0);
}

// Both comparisons are strict, so a gap's edges count as road and a gap of no length is not seen
// here.
bool CourseLine::HasRoad(float s) const {
    for (const Piece& p : _pieces)
        if (p.segment.kind == CourseSegment::Kind::Gap && s > p.s0 && s < p.s0 + p.segment.length) return false;
    return true;
}

std::vector<CourseLine::Stretch> CourseLine::RoadStretches(float from) const {
    std::vector<Stretch> stretches;
    float start = from;
    for (const Piece& p : _pieces) {
        if (p.segment.kind != CourseSegment::Kind::Gap) continue;
        // With a gap from 50 to 60 in a course of 100 m and from = 20, the result is 20 to 50 and
        // 60 to 100. Adjoining gaps add no empty stretch.
        if (p.s0 > start) stretches.push_back({start, p.s0});
        start = std::max(start, p.s0 + p.segment.length);
    }
    if (_length > start) stretches.push_back({start, _length});
    return stretches;
}

std::vector<float> CourseLine::Joints() const {
    std::vector<float> joints;
    // A segment of no length repeats its distance in the list.
    for (const Piece& p : _pieces) joints.push_back(p.s0);
    joints.push_back(_length);
    return joints;
}

float CourseLine::Nearest(const Vector3& p, float from, float to) const {
    auto levelDistance = [&](float s) {
        Vector3 d = At(s).position - p;
        d.y = 0;
        return d.SqrMagnitude();
    };
    float best = from, bestD = levelDistance(from);
    for (float s = from; s <= to; s += 2.0f) {
        const float d = levelDistance(s);
        if (d < bestD) best = s, bestD = d;
    }
    // Refines the coarse hit in 5 cm steps. The upper limit is worked out again each step, so it
    // moves on as best does.
    for (float s = std::max(from, best - 2.0f); s <= std::min(to, best + 2.0f); s += 0.05f) {
        const float d = levelDistance(s);
        if (d < bestD) best = s, bestD = d;
    }
    return best;
}

}  // namespace Content
