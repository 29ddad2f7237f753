/*
 * Turns a race's JSON into a checked TrackLayout and answers questions about its length and edges.
 * LoadEditorValues wraps each JSON object in a Reader, which checks types and signs and knows the
 * path to name in an error, while the Read functions turn words and arrays into enums and structs.
 * Order matters: the road comes first, then the course, because the positions read after them are
 * checked against the road's lead and the course's length. Each list is cleared before it is
 * filled, so loading again does not append to old entries. A fault throws at once, leaving the
 * members read so far already changed.
 */
#include "content/Track/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Core/Mathf.h"
#include "engine/Storage/Resources.h"

namespace Content {

namespace {

using nlohmann::json;

// Reads one JSON object of the layout; every fault throws with the member's path, which the data
// loader reports as the file's one error line.
class Reader {
public:
    // Keeps a reference to the JSON, which must outlive the Reader; the path is its own copy.
    // Refusing non-objects here lets the other methods look members up by name.
    Reader(const json& value, std::string path) : _value(value), _path(std::move(path)) {
        if (!_value.is_object()) Fail("expected an object");
    }

    [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error(_path.empty() ? what : _path + ": " + what); }

    bool Has(const char* member) const { return _value.contains(member); }

    const json& Member(const char* member) const {
        auto it = _value.find(member);
        if (it == _value.end()) throw std::runtime_error(Path(member) + ": missing");
        return *it;
    }
    // The top object has an empty path and adds no dot: "raceId" there, but "road.width" inside
    // the road.
    std::string Path(const char* member) const { return _path.empty() ? member : _path + "." + member; }

    float Number(const char* member) const {
        const json& v = Member(member);
        if (!v.is_number() || !std::isfinite(v.get<double>())) throw std::runtime_error(Path(member) + ": expected a number");
        return v.get<float>();
    }
    // The fallback covers only an absent member; one that is present with the wrong type still
    // throws.
    float Number(const char* member, float fallback) const { return Has(member) ? Number(member) : fallback; }
    float Positive(const char* member) const {
        const float v = Number(member);
        if (!(v > 0)) throw std::runtime_error(Path(member) + ": must be above 0");
        return v;
    }
    float NotNegative(const char* member, float fallback) const {
        const float v = Number(member, fallback);
        if (v < 0) throw std::runtime_error(Path(member) + ": must not be below 0");
        return v;
    }
    std::string Text(const char* member) const {
        const json& v = Member(member);
        if (!v.is_string()) throw std::runtime_error(Path(member) + ": expected a text");
        return v.get<std::string>();
    }
    template <class F>
    void Each(const char* member, bool required, F&& read) const {
        // An optional list that is absent counts as empty. A required one must be present but may
        // still have no entries, so callers that need some check for that themselves.
        if (!required && !Has(member)) return;
        const json& list = Member(member);
        if (!list.is_array()) throw std::runtime_error(Path(member) + ": expected an array");
        // The index in the path counts from 0, so the third segment is reported as "course[2]".
        for (size_t i = 0; i < list.size(); ++i) read(list[i], Path(member) + "[" + std::to_string(i) + "]");
    }

private:
    const json& _value;
    std::string _path;
};

// Only an absent member takes the fallback; a misspelt word throws instead of quietly becoming the
// default. Words are matched exactly, in lower case.
EdgeKind ReadEdge(const Reader& r, const char* member, EdgeKind fallback) {
    if (!r.Has(member)) return fallback;
    const std::string v = r.Text(member);
    if (v == "open") return EdgeKind::Open;
    if (v == "barrier") return EdgeKind::Barrier;
    if (v == "wall") return EdgeKind::Wall;
    if (v == "drop") return EdgeKind::Drop;
    throw std::runtime_error(r.Path(member) + ": \"" + v + "\" is not open, barrier, wall or drop");
}

TrackLayout::Side ReadSide(const Reader& r, const char* member) {
    const std::string v = r.Text(member);
    if (v == "left") return TrackLayout::Side::Left;
    if (v == "right") return TrackLayout::Side::Right;
    if (v == "both") return TrackLayout::Side::Both;
    throw std::runtime_error(r.Path(member) + ": \"" + v + "\" is not left, right or both");
}

// Names are capitalised here, unlike the edge and side words, and the match is exact: "sand" is
// refused.
Orvik::GroundType ReadGround(const Reader& r, const char* member) {
    const std::string v = r.Text(member);
    static const std::pair<const char*, Orvik::GroundType> names[] = {
        {"Asphalt", Orvik::GroundType::Asphalt}, {"Ground", Orvik::GroundType::Ground}, {"Sand", Orvik::GroundType::Sand},
        {"Gravel", Orvik::GroundType::Gravel},   {"Dirt", Orvik::GroundType::Dirt},     {"Desert", Orvik::GroundType::Desert}};
    for (const auto& [name, type] : names)
        if (v == name) return type;
    throw std::runtime_error(r.Path(member) + ": \"" + v + "\" is not a ground type");
}

// The member that is present decides the kind. They are tried in this order, so the first match
// wins if a segment has several.
CourseSegment ReadSegment(const Reader& r) {
    CourseSegment s;
    if (r.Has("straight")) {
        s.kind = CourseSegment::Kind::Straight;
        s.length = r.Positive("straight");
        s.climb = r.Number("climb", 0);
    } else if (r.Has("turn")) {
        s.kind = CourseSegment::Kind::Turn;
        s.turn = r.Number("turn");
        s.radius = r.Positive("radius");
        if (s.turn == 0 || std::fabs(s.turn) > 180) r.Fail("\"turn\" must be a non-zero angle within 180 degrees");
        // Arc length from the angle's size, so a left turn also has a positive length: -90 degrees
        // at a 40 m radius gives about 62.8 m.
        s.length = s.radius * std::fabs(s.turn) * Engine::Mathf::Deg2Rad;
        s.climb = r.Number("climb", 0);
    } else if (r.Has("ramp")) {
        s.kind = CourseSegment::Kind::Ramp;
        s.length = r.Positive("ramp");
        // A ramp's height is stored as its climb and must be above 0, whereas straights and turns
        // may also descend.
        s.climb = r.Positive("height");
    } else if (r.Has("gap")) {
        s.kind = CourseSegment::Kind::Gap;
        // A gap may be 0 m long, which leaves a plain step in height. The fallback is never used,
        // as the member is known to exist.
        s.length = r.NotNegative("gap", 0);
        s.drop = r.Number("drop", 0);
    } else {
        r.Fail("expected one of \"straight\", \"turn\", \"ramp\" or \"gap\"");
    }
    return s;
}

// Takes exactly three numbers. The position is not held to the course's range, so a camera point
// may lie before or beyond its ends.
CoursePoint ReadPoint(const json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        throw std::runtime_error(path + ": expected [at, offset, height]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

// The loader accepts only these names for a prop slot, so a new kind has to be added here before a
// layout can use it.
const std::vector<std::string>& TrackLayout::PropKinds() {
    static const std::vector<std::string> kinds = {"Mine",     "MineField", "BoxWall",      "BoxStack",
                                                   "Ragdoll",  "Elevator",  "SpinningSign", "BarrelDrop"};
    return kinds;
}

TrackLayout* TrackLayout::ForRace(const std::string& id) { return Engine::Resources::Load<TrackLayout>("Tracks/" + id); }

// Gaps count towards the total, as they take up distance along the course; the lead behind the
// start does not.
float TrackLayout::CourseLength() const {
    float total = 0;
    for (const CourseSegment& s : course) total += s.length;
    return total;
}

void TrackLayout::EdgesAt(float at, EdgeKind& left, EdgeKind& right) const {
    left = road.left;
    right = road.right;
    // Runs through every range without stopping, so later ones override earlier ones. With a wall
    // from 0 to 100 and a barrier from 80 to 120, 50 gives the wall and 90 the barrier. Both ends
    // of a range belong to it.
    for (const EdgeRange& e : edges) {
        if (at >= e.from && at <= e.to) {
            left = e.left;
            right = e.right;
        }
    }
}

void TrackLayout::LoadEditorValues(const nlohmann::json& data) {
    const Reader top(data, "");
    raceId = top.Text("raceId");

    const Reader r(top.Member("road"), "road");
    road.width = r.Positive("width");
    // The optional road members fall back to the value already held, which is the struct's default
    // on a fresh layout.
    road.shoulder = r.NotNegative("shoulder", road.shoulder);
    if (r.Has("shoulderGround")) road.shoulderGround = ReadGround(r, "shoulderGround");
    road.lead = r.NotNegative("lead", road.lead);
    road.left = ReadEdge(r, "left", road.left);
    road.right = ReadEdge(r, "right", road.right);

    course.clear();
    top.Each("course", true, [&](const json& v, const std::string& path) { course.push_back(ReadSegment(Reader(v, path))); });
    if (course.empty()) top.Fail("\"course\" has no segments");
    // Can only be taken once all segments are read; the two checks below use it.
    const float length = CourseLength();
    // Everything placed along the course lies on it (the lead behind the start point counts).
    auto along = [&](const Reader& at, const char* member) {
        const float s = at.Number(member);
        // With a lead of 30 m and a 500 m course, positions from -30 to 500 pass, both ends
        // included.
        if (s < -road.lead || s > length) throw std::runtime_error(at.Path(member) + ": lies off the course");
        return s;
    };
    // The same check for bare numbers in an array, which have an index in their path but no member
    // name.
    auto alongValue = [&](const json& v, const std::string& path) {
        if (!v.is_number()) throw std::runtime_error(path + ": expected a number");
        const float s = v.get<float>();
        if (!std::isfinite(s) || s < -road.lead || s > length) throw std::runtime_error(path + ": lies off the course");
        return s;
    };

    edges.clear();
    top.Each("edges", false, [&](const json& v, const std::string& path) {
        const Reader e(v, path);
        // A side left out keeps the road's own edge, so a range can change just one side. This
        // needs the road's edges to be read already.
        edges.push_back({along(e, "from"), along(e, "to"), ReadEdge(e, "left", road.left), ReadEdge(e, "right", road.right)});
    });
    checkpoints.clear();
    top.Each("checkpoints", true, [&](const json& v, const std::string& path) { checkpoints.push_back(alongValue(v, path)); });
    if (checkpoints.empty()) top.Fail("\"checkpoints\" is empty: a race needs at least one");
    objective = along(top, "objective");
    finish = along(top, "finish");
    const Reader fc(top.Member("finishCamera"), "finishCamera");
    finishCamera.at = along(fc, "at");
    finishCamera.camera = ReadPoint(fc.Member("camera"), fc.Path("camera"));

    boosters.clear();
    top.Each("boosters", false, [&](const json& v, const std::string& path) {
        const Reader b(v, path);
        boosters.push_back({along(b, "at"), b.Positive("length")});
    });
    jumpAreas.clear();
    top.Each("jumpAreas", false, [&](const json& v, const std::string& path) {
        const Reader j(v, path);
        jumpAreas.push_back({along(j, "at"), j.Positive("length"), j.NotNegative("force", 0)});
    });
    nitro.clear();
    top.Each("nitro", false, [&](const json& v, const std::string& path) {
        const Reader n(v, path);
        // Absent seconds mean 1, but a value that is given must be above 0.
        nitro.push_back({along(n, "at"), n.Number("offset", 0), n.Has("seconds") ? n.Positive("seconds") : 1.0f});
    });
    stuckTraps.clear();
    top.Each("stuckTraps", false, [&](const json& v, const std::string& path) {
        const Reader s(v, path);
        stuckTraps.push_back({along(s, "at"), ReadSide(s, "side")});
    });
    unfollow.clear();
    top.Each("unfollow", false, [&](const json& v, const std::string& path) {
        const Reader u(v, path);
        unfollow.push_back({along(u, "from"), along(u, "to"), ReadSide(u, "side")});
    });
    propSlots.clear();
    top.Each("propSlots", false, [&](const json& v, const std::string& path) {
        const Reader p(v, path);
        const std::string kind = p.Text("kind");
        const auto& kinds = PropKinds();
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            throw std::runtime_error(p.Path("kind") + ": \"" + kind + "\" is no kind of prop");
        const float at = along(p, "at"), span = p.NotNegative("length", 0);
        // The start has passed its own check, so only the end is left: on a 500 m course, a slot
        // at 480 may be at most 20 m long.
        if (at + span > length) throw std::runtime_error(p.Path("length") + ": runs off the course");
        propSlots.push_back({kind, at, p.Number("offset", 0), span});
    });
    cinematic.clear();
    top.Each("cinematic", true, [&](const json& v, const std::string& path) {
        const Reader c(v, path);
        // `from` is where the camera stands and `to` is what it looks at, not the start and end of
        // a move.
        cinematic.push_back({ReadPoint(c.Member("from"), c.Path("from")), ReadPoint(c.Member("to"), c.Path("to")), c.Positive("duration")});
    });
    waypoints.clear();
    top.Each("waypoints", true, [&](const json& v, const std::string& path) {
        // The first element's type is left to alongValue below, which checks it together with its
        // range.
        if (!v.is_array() || v.size() != 3 || !v[1].is_number() || !v[2].is_number())
            throw std::runtime_error(path + ": expected [at, offset, speed limit]");
        const float speed = v[2].get<float>();
        if (!(speed > 0) || !std::isfinite(speed)) throw std::runtime_error(path + ": the speed limit must be above 0");
        waypoints.push_back({alongValue(v[0], path), v[1].get<float>(), speed});
    });
    if (waypoints.size() < 2) top.Fail("\"waypoints\" needs at least two for a route");
}

}  // namespace Content
