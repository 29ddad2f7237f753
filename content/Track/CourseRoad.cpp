/*
 * Turns a course's line into meshes and colliders. CourseRoad::Build asks the line for its
 * unbroken stretches, gives each to its own StretchBuilder, then closes the road with a striped
 * block at either end. A builder first samples its stretch into cross-sections (SampleRows). Road,
 * shoulders, barrier rails and walls are quads strung between neighbouring rows, so the sampling
 * must come before everything else. Markings, posts and pillars take only their range from the
 * rows and read the line itself.
 */
#include "content/Track/CourseRoad.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Track/CourseLine.h"
#include "content/Track/GroundColours.h"
#include "content/Track/PlaceStyle.h"
#include "content/Track/TrackLayout.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/MeshFilter.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Vector3;

// A 3 m chord on a 50 m radius strays about 2 cm from the arc. In a dip the road's flat pieces
// rise above the curve that the paint follows, so a longer step can bury the markings, which lie
// only kMarkingLift higher.
constexpr float kCurvedStep = 3.0f;     // m between cross-sections where the road bends or climbs
constexpr float kStraightStep = 12.0f;  // m on level straights
constexpr float kDeckThickness = 1.4f;  // m, a viaduct's deck
constexpr float kBarrierHeight = 0.9f;  // m above the road
constexpr float kEndBlockHeight = 1.2f; // m

// One cross-section of the road.
struct Row {
    float s;
    CoursePose pose;
    // What stands on each side from this row up to the next one.
    EdgeKind left, right;
};

// Builds one stretch and is then thrown away: _rows is never cleared, so a second Build on the
// same object would join two stretches. It keeps references to layout, line and place, which must
// outlive it.
class StretchBuilder {
public:
    StretchBuilder(const TrackLayout& layout, const CourseLine& line, const PlaceStyle& place, Engine::Transform* parent,
                   int index)
        : _layout(layout), _line(line), _place(place), _parent(parent), _index(index),
          _hw(layout.road.width * 0.5f), _hs(_hw + layout.road.shoulder), _joints(line.Joints()) {}

    void Build(const CourseLine::Stretch& stretch) {
        SampleRows(stretch);
        // A stretch of a millimetre or less yields just the closing row, and a quad needs two.
        if (_rows.size() < 2) return;
        BuildRoadAndShoulders();
        BuildMarkings();
        BuildEdges(true);
        BuildEdges(false);
        if (_place.support == PlaceStyle::Support::Viaduct) BuildPillars();
    }

private:
    std::string Name(const char* what) const { return std::string(what) + " " + std::to_string(_index); }

    Row MakeRow(float s) const {
        Row r{s, _line.At(s), EdgeKind::Open, EdgeKind::Open};
        _layout.EdgesAt(s, r.left, r.right);
        return r;
    }

    // Cross-sections close together where the road bends or climbs, far apart on the level.
    void SampleRows(const CourseLine::Stretch& stretch) {
        // The end is read just before it: at a ramp's lip the road after it already lies lower.
        const float end = stretch.to - 0.001f;
        for (float s = stretch.from; s < end;) {
            _rows.push_back(MakeRow(s));
            const CoursePose here = _rows.back().pose, ahead = _line.At(std::min(s + kStraightStep, end));
            const bool level = ahead.heading == here.heading && ahead.position.y == here.position.y && here.grade == 0 &&
                               ahead.grade == 0;
            // On a bend at s = 10 the next row falls at 13, but an edge range starting at 11.5
            // pulls it back to 11.5. The 0.01 m margin keeps a boundary the row already stands on
            // from yielding a second row a hair further on.
            float next = s + (level ? kStraightStep : kCurvedStep);
            // A cross-section where segments meet, so the road keeps the kink at a ramp's foot;
            // and where edges change, so walls and rails end there.
            for (float b : _joints)
                if (b > s + 0.01f && b < next) next = b;
            for (const TrackLayout::EdgeRange& e : _layout.edges)
                for (float b : {e.from, e.to})
                    if (b > s + 0.01f && b < next) next = b;
            s = std::min(next, end);
            if (s >= end) break;
        }
        // The closing row sits exactly at end; the loop leaves before adding one there, so it is
        // not doubled.
        _rows.push_back(MakeRow(end));
    }

    // The offset is in metres to the right of the centre line, negative to the left; up is
    // measured vertically from the road's surface, not square to its slope.
    Vector3 At(const Row& r, float offset, float up = 0) const {
        return r.pose.position + r.pose.Right() * offset + Vector3(0, up, 0);
    }

    // The height at which the sides end; callers subtract the row's own height to get an offset
    // for At. An embankment reaches 0.3 m below the ground, or below the road where that lies
    // lower: with the ground at -0.2, a road at 3 gives -0.5 and a road at -1 gives -1.3.
    float Bottom(const Row& r) const {
        switch (_place.support) {
            case PlaceStyle::Support::Embankment: return std::min(_place.groundTop, r.pose.position.y) - 0.3f;
            case PlaceStyle::Support::Viaduct: return r.pose.position.y - kDeckThickness;
            case PlaceStyle::Support::Ledge: return _place.waterLevel - 2.0f;
        }
        return _place.groundTop;
    }

    void BuildRoadAndShoulders() {
        // Two meshes, because each solid object is given one ground type. The sides, underside and
        // end faces go with the shoulders and so share their type.
        MeshBuilder road, shoulders;
        const Color shoulderColour = GroundColours::Of(_layout.road.shoulderGround);
        const Color side = _place.support == PlaceStyle::Support::Ledge ? _place.rock : _place.side;
        for (size_t i = 0; i + 1 < _rows.size(); ++i) {
            const Row &a = _rows[i], &b = _rows[i + 1];
            road.Quad(At(a, -_hw), At(b, -_hw), At(b, _hw), At(a, _hw), Vector3::up(), _place.asphalt);
            shoulders.Quad(At(a, -_hs), At(b, -_hs), At(b, -_hw), At(a, -_hw), Vector3::up(), shoulderColour);
            shoulders.Quad(At(a, _hw), At(b, _hw), At(b, _hs), At(a, _hs), Vector3::up(), shoulderColour);
            const float ya = Bottom(a) - a.pose.position.y, yb = Bottom(b) - b.pose.position.y;
            shoulders.Quad(At(a, -_hs), At(a, -_hs, ya), At(b, -_hs, yb), At(b, -_hs), -a.pose.Right(), side);
            shoulders.Quad(At(a, _hs), At(a, _hs, ya), At(b, _hs, yb), At(b, _hs), a.pose.Right(), side);
            if (_place.support == PlaceStyle::Support::Viaduct)
                shoulders.Quad(At(a, -_hs, ya), At(a, _hs, ya), At(b, _hs, yb), At(b, -_hs, yb), Vector3::down(), _place.side);
        }
        // The faces across either end: a lip to jump from, the wall of a landing to fall short of.
        for (const Row* r : {&_rows.front(), &_rows.back()}) {
            // The first row faces back along the course and the last one forward, so both faces
            // look away from the stretch.
            const Vector3 out = r == &_rows.front() ? -r->pose.Forward() : r->pose.Forward();
            const float down = Bottom(*r) - r->pose.position.y;
            shoulders.Quad(At(*r, -_hs), At(*r, _hs), At(*r, _hs, down), At(*r, -_hs, down), out, side);
        }
        auto* roadObject = SceneVisuals::AddPainted(Name("Road"), road.Build(Name("Road")), _parent);
        SceneVisuals::MakeSolidMesh(*roadObject, Orvik::GroundType::Asphalt);
        auto* shoulderObject = SceneVisuals::AddPainted(Name("Shoulders"), shoulders.Build(Name("Shoulders")), _parent);
        SceneVisuals::MakeSolidMesh(*shoulderObject, _layout.road.shoulderGround);
    }

    // A strip of paint `width` m wide whose middle runs `offset` m right of the centre line, from
    // s0 to s1 (m), following the road's rows.
    void Stripe(MeshBuilder& paint, float offset, float width, float s0, float s1, const Color& colour) const {
        const Vector3 lift(0, CourseRoad::kMarkingLift, 0);
        float s = s0;
        while (s < s1) {
            const float next = std::min(s1, s + 1.5f);
            const CoursePose a = _line.At(s), b = _line.At(next);
            auto p = [&](const CoursePose& q, float o) { return q.position + q.Right() * o + lift; };
            paint.Quad(p(a, offset - width / 2), p(b, offset - width / 2), p(b, offset + width / 2), p(a, offset + width / 2),
                       Vector3::up(), colour);
            s = next;
        }
    }

    void BuildMarkings() {
        MeshBuilder paint;
        const float s0 = _rows.front().s, s1 = _rows.back().s;
        for (float side : {-1.0f, 1.0f}) Stripe(paint, side * (_hw - 0.35f), 0.22f, s0, s1, _place.marking);
        // Dashes of 3 m every 9 m, counted from the start point so that they line up across gaps.
        const float period = 9.0f, dash = 3.0f;
        // For s0 = 20 the first d is 18, and its dash from 18 to 21 is cut to 20 to 21. For s0 =
        // 22 the same dash ends before it could begin and is dropped, as is any remnant of 0.2 m
        // or less.
        for (float d = std::floor(s0 / period) * period; d < s1; d += period) {
            const float a = std::max(d, s0), b = std::min(d + dash, s1);
            if (b > a + 0.2f) Stripe(paint, 0, 0.18f, a, b, _place.centreMarking);
        }
        SceneVisuals::AddPainted(Name("Markings"), paint.Build(Name("Markings")), _parent);
    }

    // Smooth unevenness of a rock wall's top along the road, 0..1.
    static float Rugged(float s, float phase) {
        // The weights keep the sum within 0.5 ± 0.3 ± 0.2. The two waves are about 103 m and 27 m
        // long.
        return 0.5f + 0.3f * std::sin(s * 0.061f + phase) + 0.2f * std::sin(s * 0.23f + phase * 2.7f);
    }

    // Splits one side into runs of rows of equal kind. For Open, Barrier, Barrier, Open the second
    // pass has i = 1 and j = 2 and builds from row 1 to row 3, so the barrier reaches the row
    // where Open begins.
    void BuildEdges(bool left) {
        const float sign = left ? -1.0f : 1.0f;
        size_t i = 0;
        int run = 0;
        while (i < _rows.size()) {
            const EdgeKind kind = left ? _rows[i].left : _rows[i].right;
            size_t j = i;
            while (j + 1 < _rows.size() && (left ? _rows[j + 1].left : _rows[j + 1].right) == kind) ++j;
            // A run reaches to the next cross-section, where the following kind takes over.
            const size_t last = std::min(j + 1, _rows.size() - 1);
            // last equals i only when the run is the final row alone, which has no length to
            // build. run counts the pieces built on this side and keeps their names apart.
            if (kind == EdgeKind::Barrier && last > i) BuildBarrier(sign, i, last, run++);
            if (kind == EdgeKind::Wall && last > i) BuildWall(sign, i, last, run++);
            i = j + 1;
        }
    }

    void BuildBarrier(float sign, size_t first, size_t last, int run) {
        MeshBuilder rail, solid;
        // The visible rail stands 0.15 m inside the shoulder's edge and is 0.1 m thick; the
        // colliding sheet stands on the edge itself and starts 0.3 m below the road, so that no
        // gap opens at its foot.
        const float at = sign * (_hs - 0.15f);
        for (size_t i = first; i < last; ++i) {
            const Row &a = _rows[i], &b = _rows[i + 1];
            const Vector3 o = a.pose.Right() * sign;
            for (float face : {-1.0f, 1.0f})
                rail.Quad(At(a, at + face * 0.05f, 0.45f), At(b, at + face * 0.05f, 0.45f), At(b, at + face * 0.05f, 0.8f),
                          At(a, at + face * 0.05f, 0.8f), o * face, _place.barrierRail);
            rail.Quad(At(a, at - 0.05f, 0.8f), At(b, at - 0.05f, 0.8f), At(b, at + 0.05f, 0.8f), At(a, at + 0.05f, 0.8f),
                      Vector3::up(), _place.barrierRail);
            solid.Quad(At(a, sign * _hs, -0.3f), At(b, sign * _hs, -0.3f), At(b, sign * _hs, kBarrierHeight),
                       At(a, sign * _hs, kBarrierHeight), -o, _place.barrierRail);
        }
        // Posts every 4 m.
        for (float s = _rows[first].s; s <= _rows[last].s; s += 4.0f) {
            const CoursePose p = _line.At(s);
            rail.Box(p.position + p.Right() * (sign * (_hs - 0.1f)) + Vector3(0, 0.45f, 0), {0.14f, 0.9f, 0.14f}, _place.barrierPost,
                     Engine::Quaternion::Euler(0, p.heading, 0));
        }
        const std::string name = std::string(sign < 0 ? "Barrier Left " : "Barrier Right ") + std::to_string(_index) + "." +
                                 std::to_string(run);
        auto* o = SceneVisuals::AddPainted(name, rail.Build(name), _parent);
        // Collides as a plain sheet along the shoulder's edge: far fewer triangles than posts and rail.
        auto* wall = Engine::SceneObject::Create(name + " Collider", o->GetTransform());
        wall->AddComponent<Engine::MeshFilter>()->SetSharedMesh(solid.Build(name + " Collider"));
        SceneVisuals::MakeSolidMesh(*wall, Orvik::GroundType::Default);
    }

    void BuildWall(float sign, size_t first, size_t last, int run) {
        MeshBuilder rock, face;
        // Stretch, run and side all shift the phase, so that walls facing each other do not rise
        // and fall in step.
        const float phase = static_cast<float>(_index * 7 + run * 3) + (sign < 0 ? 0.0f : 1.7f);
        const float inner = sign * _hs, outer = sign * (_hs + _place.wallThickness);
        // Ranges from 0.65 to 1.15 times wallHeight: 9.1 to 16.1 m for a wallHeight of 14. Within
        // one wall it depends on s alone, so neighbouring quads meet at the same height.
        auto height = [&](float s) { return _place.wallHeight * (0.65f + 0.5f * Rugged(s, phase)); };
        const Color bands[3] = {_place.rockDark, _place.rock, Color::Lerp(_place.rock, Color::white(), 0.18f)};
        for (size_t i = first; i < last; ++i) {
            const Row &a = _rows[i], &b = _rows[i + 1];
            const Vector3 in = -a.pose.Right() * sign;
            const float ha = height(a.s), hb = height(b.s);
            const float ba = Bottom(a) - a.pose.position.y, bb = Bottom(b) - b.pose.position.y;
            // The face towards the road in three bands, leaning back a little as it rises.
            const float cuts[4] = {-0.3f, 0.3f, 0.7f, 1.0f};
            for (int k = 0; k < 3; ++k) {
                const float lean0 = sign * 0.12f * cuts[k], lean1 = sign * 0.12f * cuts[k + 1];
                // The lowest band starts 0.3 m below the road whatever the wall's height; the
                // others start at fractions of it. A height of 10 gives bands from -0.3 to 3, 3 to
                // 7 and 7 to 10 m.
                const float y0a = k == 0 ? -0.3f : ha * cuts[k], y1a = ha * cuts[k + 1];
                const float y0b = k == 0 ? -0.3f : hb * cuts[k], y1b = hb * cuts[k + 1];
                rock.Quad(At(a, inner + lean0 * ha, y0a), At(b, inner + lean0 * hb, y0b), At(b, inner + lean1 * hb, y1b),
                          At(a, inner + lean1 * ha, y1a), in, bands[k]);
            }
            rock.Quad(At(a, inner + sign * 0.12f * ha, ha), At(b, inner + sign * 0.12f * hb, hb), At(b, outer, hb * 0.85f),
                      At(a, outer, ha * 0.85f), Vector3::up(), _place.rock);
            rock.Quad(At(a, outer, ha * 0.85f), At(b, outer, hb * 0.85f), At(b, outer, bb), At(a, outer, ba), -in, _place.rockDark);
            // The colliding face: upright at the shoulder's edge, one quad for each pair of rows
            // where the visible rock has five.
            face.Quad(At(a, inner, -0.3f), At(b, inner, -0.3f), At(b, inner, ha), At(a, inner, ha), in, _place.rock);
        }
        for (size_t end : {first, last}) {
            const Row& r = _rows[end];
            const Vector3 along = end == first ? -r.pose.Forward() : r.pose.Forward();
            const float h = height(r.s), bottom = Bottom(r) - r.pose.position.y;
            rock.Quad(At(r, inner, -0.3f), At(r, inner + sign * 0.12f * h, h), At(r, outer, h * 0.85f), At(r, outer, bottom), along,
                      _place.rockDark);
        }
        const std::string name = std::string(sign < 0 ? "Wall Left " : "Wall Right ") + std::to_string(_index) + "." +
                                 std::to_string(run);
        auto* o = SceneVisuals::AddPainted(name, rock.Build(name), _parent);
        auto* solid = Engine::SceneObject::Create(name + " Collider", o->GetTransform());
        solid->AddComponent<Engine::MeshFilter>()->SetSharedMesh(face.Build(name + " Collider"));
        SceneVisuals::MakeSolidMesh(*solid, Orvik::GroundType::Default);
    }

    void BuildPillars() {
        MeshBuilder pillars;
        // Pillars stand at multiples of 40 m along the course, so the spacing carries over from
        // one stretch to the next: a stretch starting at 50 gets its first at 80.
        const float first = std::ceil(_rows.front().s / 40.0f) * 40.0f;
        for (float s = first; s < _rows.back().s - 4.0f; s += 40.0f) {
            const CoursePose p = _line.At(s);
            // From the deck's underside to 1 m below the water. With the road at 0 and the water
            // at -30 the box runs from -1.4 to -31: centre -16.2, height 29.6.
            const float top = p.position.y - kDeckThickness, bottom = _place.waterLevel - 1.0f;
            const Engine::Quaternion turn = Engine::Quaternion::Euler(0, p.heading, 0);
            pillars.Box(p.position + Vector3(0, (top + bottom) * 0.5f - p.position.y, 0), {_hs * 1.1f, top - bottom, 2.6f},
                        _place.side, turn);
        }
        if (!pillars.Empty()) SceneVisuals::AddPainted(Name("Pillars"), pillars.Build(Name("Pillars")), _parent);
    }

    const TrackLayout& _layout;
    const CourseLine& _line;
    const PlaceStyle& _place;
    Engine::Transform* _parent;
    int _index;
    // _hs must stay declared after _hw, because the constructor computes it from _hw.
    float _hw, _hs;  // m, half the asphalt's width, and out to the shoulders' edge
    std::vector<float> _joints;
    std::vector<Row> _rows;
};

// A striped block across the road, centred `s` m along it, where the road ends: nobody drives off
// into nothing.
void EndBlock(const CourseLine& line, float s, float halfWidth, const std::string& name, Engine::Transform* parent) {
    const CoursePose p = line.At(s);
    const Vector3 size{halfWidth * 2, kEndBlockHeight, 1.2f};
    MeshBuilder block;
    const int stripes = std::max(3, static_cast<int>(size.x / 1.5f));
    for (int i = 0; i < stripes; ++i) {
        const float w = size.x / static_cast<float>(stripes);
        // The block is built about its own origin with its foot at height 0; the transform set
        // below then carries paint and collider together.
        block.Box({-size.x * 0.5f + w * (static_cast<float>(i) + 0.5f), size.y * 0.5f, 0}, {w, size.y, size.z},
                  i % 2 ? Color(0.95f, 0.95f, 0.95f) : Color(0.85f, 0.15f, 0.12f));
    }
    auto* o = SceneVisuals::AddPainted(name, block.Build(name), parent);
    o->GetTransform()->SetPositionAndRotation(p.position, Engine::Quaternion::Euler(0, p.heading, 0));
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
}

}  // namespace

void CourseRoad::Build(const TrackLayout& layout, const CourseLine& line, const PlaceStyle& place, Engine::Transform* parent) {
    const auto stretches = line.RoadStretches(-layout.road.lead);
    for (size_t i = 0; i < stretches.size(); ++i)
        StretchBuilder(layout, line, place, parent, static_cast<int>(i)).Build(stretches[i]);
    const float halfWidth = layout.road.width * 0.5f + layout.road.shoulder;
    // 0.6 m is half the block's depth of 1.2 m, so its outer face lines up with the road's end.
    EndBlock(line, -layout.road.lead + 0.6f, halfWidth, "Road End Start", parent);
    EndBlock(line, line.Length() - 0.6f, halfWidth, "Road End Finish", parent);
}

}  // namespace Content
