/*
 * Dresses one course with marker posts or viaduct lamps and, on Desert and Woods places, with
 * trees, rocks, cacti and bushes. A temporary Placer does the work: its constructor marks the
 * road, lead included, as a corridor to keep clear, then its Build places posts before nature.
 * Meshes gather in chunks that are emitted once at the end, while colliders become scene objects
 * straight away. Nature's random choices come from one stream seeded by the race id, so adding,
 * removing or reordering a draw moves the pieces placed after it.
 */
#include "content/Track/RoadsideScenery.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "content/Track/CourseCorridor.h"
#include "content/Track/CourseLine.h"
#include "content/Track/PlaceStyle.h"
#include "content/Track/TrackLayout.h"
#include "content/Visuals/SceneryChunks.h"
#include "content/Visuals/SceneryMeshes.h"
#include "engine/Core/RandomStream.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"

namespace Content {

namespace {

using Engine::Vector3;

constexpr float kPostSpacing = 25.0f;  // m

// FNV-1a of the race id: the same seed on every platform and library.
int SeedOf(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    // Clearing the top bit keeps the value within int's range, so the seed is never negative.
    return static_cast<int>(h & 0x7fffffffu);
}

class Placer {
public:
    Placer(const TrackLayout& layout, const CourseLine& line, const PlaceStyle& place, Engine::Transform* parent)
        : _layout(layout), _line(line), _place(place), _parent(parent),
          _hs(layout.road.width * 0.5f + layout.road.shoulder),
          _random(SeedOf(layout.raceId)),
          _corridor(place.minX, place.maxX, place.minZ, place.maxZ) {
        // With a 10 m road and 2 m shoulders _hs is 7, so 9.5 m is marked.
        _corridor.Mark(line, -layout.road.lead, line.Length(), _hs + 2.5f);
        _solids = Engine::SceneObject::Create("Roadside Colliders", parent);
    }

    void Build() {
        Posts();
        if (_place.roadside == PlaceStyle::Roadside::Desert || _place.roadside == PlaceStyle::Roadside::Woods) Nature();
        // Must come last: both passes above add their meshes to these chunks.
        _chunks.Emit("Roadside", _parent);
    }

private:
    EdgeKind Edge(float s, float side) const {
        EdgeKind left, right;
        _layout.EdgesAt(s, left, right);
        return side < 0 ? left : right;
    }
    // Where the road lies on the place's ground (not raised above it, not over water).
    bool OnGround(float s) const {
        // The 0.6 m tolerance works both ways, so a road sunk below the ground top fails as well.
        return _place.hasGround && std::fabs(_line.At(s).position.y - _place.groundTop) < 0.6f;
    }
    bool InPlace(const Vector3& p) const {
        return p.x > _place.minX + 20 && p.x < _place.maxX - 20 && p.z > _place.minZ + 20 && p.z < _place.maxZ - 20;
    }

    void Posts() {
        const Engine::Color band = _place.support == PlaceStyle::Support::Viaduct ? Engine::Color(0.95f, 0.5f, 0.1f, 1)
                                                                                  : Engine::Color(0.9f, 0.25f, 0.15f, 1);
        int n = 0;
        // n also counts places without road, so the lamps' alternation depends on distance alone:
        // left at 0, 50 and 100 m, right at 25 and 75 m.
        for (float s = 0; s < _line.Length(); s += kPostSpacing, ++n) {
            if (!_line.HasRoad(s)) continue;
            for (float side : {-1.0f, 1.0f}) {
                const EdgeKind edge = Edge(s, side);
                if (_place.support == PlaceStyle::Support::Viaduct) {
                    // Lamps on the rail, one side then the other, every other post.
                    if (edge == EdgeKind::Barrier && n % 2 == (side < 0 ? 0 : 1)) {
                        const Vector3 base = _line.PointAt(s, side * (_hs - 0.45f));
                        // The road's heading turned a quarter right on the left side, and a
                        // quarter left on the right side, points across the road.
                        SceneryMeshes::LampPost(_chunks.At(base.x, base.z), base, _line.At(s).heading + (side < 0 ? 90.0f : -90.0f));
                    }
                    continue;
                }
                // Walls and drops get no post; an open edge gets one only where there is ground to
                // stand it on.
                if (edge == EdgeKind::Barrier || (edge == EdgeKind::Open && OnGround(s))) {
                    const Vector3 base = _line.PointAt(s, side * (_hs + (edge == EdgeKind::Barrier ? 0.5f : 0.8f)));
                    SceneryMeshes::Post(_chunks.At(base.x, base.z), base, band);
                }
            }
        }
    }

    // A solid box standing on `base`, for what a car could run into.
    void Solid(const Vector3& base, const Vector3& size) {
        auto* o = Engine::SceneObject::Create("Roadside Collider", _solids->GetTransform());
        // Lifted by half its height so that the box rests on `base`: a 4 m box has its centre 2 m
        // up.
        o->GetTransform()->SetPosition(base + Vector3(0, size.y * 0.5f, 0));
        o->AddComponent<Engine::BoxCollider>()->SetSize(size);
    }

    void Nature() {
        const bool woods = _place.roadside == PlaceStyle::Roadside::Woods;
        const float spacing = woods ? 7.0f : 16.0f;  // m along the road between pieces on each side
        for (float s = -_layout.road.lead; s < _line.Length(); s += spacing) {
            for (float side : {-1.0f, 1.0f}) {
                // Shifts the piece within its own slot, so that the row does not look evenly
                // spaced.
                const float at = s + _random.Range(0.0f, spacing);
                if (Edge(at, side) != EdgeKind::Open || !OnGround(at)) continue;
                const float beyond = _random.Range(4.0f, RoadsideScenery::kBand);
                const Vector3 p = _line.PointAt(at, side * (_hs + beyond));
                // The point's own height follows the road, so the piece is set on the ground top
                // instead.
                Vector3 base{p.x, _place.groundTop, p.z};
                // Tested against the whole course, since a spot beside this stretch may lie on
                // another one that bends back.
                if (!InPlace(base) || !_corridor.IsClear(base.x, base.z)) continue;
                Piece(base, beyond < RoadsideScenery::kSolidWithin, woods);
            }
        }
    }

    void Piece(const Vector3& base, bool solid, bool woods) {
        MeshBuilder& mesh = _chunks.At(base.x, base.z);
        // One draw picks the kind. Woods: 65% pines, 25% broad trees, 10% rocks. Otherwise: 45%
        // rocks, 30% cacti, 25% bushes.
        const float pick = _random.Value();
        if (woods) {
            const float height = _random.Range(8.0f, 16.0f);
            if (pick < 0.65f) SceneryMeshes::Pine(mesh, base, height, _random);
            else if (pick < 0.9f) SceneryMeshes::BroadTree(mesh, base, height * 0.8f, _random);
            else SceneryMeshes::Rock(mesh, base, _random.Range(1.5f, 3.0f), _place.rock, _place.rockDark, _random);
            // Stands for the trunk only, with the same box whatever the tree's height.
            if (solid && pick < 0.9f) Solid(base, {0.8f, 4.0f, 0.8f});
            return;
        }
        if (pick < 0.45f) {
            const float size = _random.Range(1.5f, 4.5f);
            SceneryMeshes::Rock(mesh, base, size, _place.rock, _place.rockDark, _random);
            // Smaller than the drawn size: a 3 m rock gets a box 2.4 m wide and 1.8 m high.
            if (solid) Solid(base, {size * 0.8f, size * 0.6f, size * 0.8f});
        } else if (pick < 0.75f) {
            const float height = _random.Range(2.5f, 5.0f);
            SceneryMeshes::Cactus(mesh, base, height, _random);
            if (solid) Solid(base, {0.6f, height, 0.6f});
        } else {
            SceneryMeshes::Bush(mesh, base, _random.Range(0.8f, 1.8f), {0.55f, 0.55f, 0.3f, 1}, _random);
        }
    }

    const TrackLayout& _layout;
    const CourseLine& _line;
    const PlaceStyle& _place;
    Engine::Transform* _parent;
    float _hs;  // m, from the centre line to the shoulder's edge
    Engine::RandomStream _random;
    CourseCorridor _corridor;
    SceneryChunks _chunks;
    Engine::SceneObject* _solids = nullptr;
};

}  // namespace

void RoadsideScenery::Build(const TrackLayout& layout, const CourseLine& line, const PlaceStyle& place, Engine::Transform* parent) {
    Placer(layout, line, place, parent).Build();
}

}  // namespace Content
