/*
 * Turns a race's layout into the objects of its additive scene. Positions in the layout are
 * distances in metres along the course; a CourseLine built from it turns them into poses, and the
 * TrackMarkers, CourseRoad and RoadsideScenery calls place things at those poses.
 * BuildAdditiveTrackScene looks up the place and the layout first and creates nothing unless both
 * exist. The builder's steps then share the root, the trigger group and a running zone id, so the
 * root and the group have to be made before the steps that parent to them.
 */
#include "content/Scenes/AdditiveTrackScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Track/CourseLine.h"
#include "content/Track/CourseRoad.h"
#include "content/Track/GroundColours.h"
#include "content/Track/PlaceStyle.h"
#include "content/Track/RoadsideScenery.h"
#include "content/Track/TrackLayout.h"
#include "content/Track/TrackMarkers.h"
#include "content/Track/TrackPropSettings.h"
#include "content/Track/TrackProps.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"

namespace Content {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

constexpr float kGateHeight = 5.0f;       // m, trigger boxes across the road
constexpr float kGateDepth = 3.0f;        // m along the road
// Ids from here up must stay clear of the base scene's: Bridge, for one, uses 0 for its water and
// 1 to 4 for its walls.
constexpr int kFirstZoneId = 100;         // the base scene's zones count from 0
constexpr float kUnfollowPiece = 30.0f;   // m of road per camera-unfollow zone along a drop

// Holds references to the layout and the place for its whole life, so both must outlive it. Meant
// for a single Build().
class AdditiveBuilder {
public:
    // Members are initialised in the order they are declared, and _hs reads _hw, so _hw has to
    // stay declared before _hs. A 10 m road with 1.5 m shoulders gives _hw 5 and _hs 6.5.
    AdditiveBuilder(const TrackLayout& layout, const PlaceStyle& place)
        : _layout(layout), _place(place), _line(layout.course), _hw(layout.road.width * 0.5f),
          _hs(_hw + layout.road.shoulder) {}

    // _root and _triggers start out null. The root comes first because everything hangs from it,
    // and the trigger group comes before ObjectiveAndFinish and the zone steps, which pass it on
    // as their parent.
    void Build() {
        SceneObject* root = TrackMarkers::AdditiveRoot();
        _root = root->GetTransform();
        auto* course = SceneObject::Create("Course", _root);
        CourseRoad::Build(_layout, _line, _place, course->GetTransform());
        RoadsideScenery::Build(_layout, _line, _place, course->GetTransform());
        TrackMarkers::StartPoint(_root, 2 * _hs);
        _triggers = SceneObject::Create(TrackMarkers::TriggerGroupName, _root)->GetTransform();
        Checkpoints();
        ObjectiveAndFinish();
        BoostersJumpsAndNitro();
        GapZones();
        UnfollowZones();
        StuckTraps();
        Cinematic();
        Route();
        PropSlots();
    }

private:
    // Both shoulders are included, so a car that passes a gate with its wheels off the asphalt
    // still goes through the box.
    Vector3 Across() const { return {2 * _hs, kGateHeight, kGateDepth}; }
    float RoadY(float s) const { return _line.At(s).position.y; }

    // The index handed on is the position in the layout's list, so that list has to be in the
    // order the checkpoints are driven.
    void Checkpoints() {
        Transform* group = TrackMarkers::CheckpointGroup(_root)->GetTransform();
        for (size_t i = 0; i < _layout.checkpoints.size(); ++i)
            TrackMarkers::Checkpoint(group, static_cast<int>(i), _line.At(_layout.checkpoints[i]), Across());
    }

    // The finish camera takes two separate entries from the layout: `at` is where its trigger box
    // crosses the road, `camera` is the point the camera itself gets, together with a point at the
    // finish.
    void ObjectiveAndFinish() {
        TrackMarkers::ObjectivePoint(_triggers, _line.At(_layout.objective), Across());
        TrackMarkers::FinishPoint(_triggers, _line.At(_layout.finish), Across());
        TrackMarkers::FinishCameraPoint(_triggers, _line.At(_layout.finishCamera.at), Across());
        TrackMarkers::FinishCamera(_root, _line.PointAt(_layout.finishCamera.camera), _line.PointAt(_layout.finish, 0, 1.0f));
    }

    // A strip across the road from `at` for `length` m, its pose in the middle of it.
    CoursePose Middle(float at, float length) const { return _line.At(at + length * 0.5f); }

    // Layout strips are given by their start, while a marker is posed by its middle. A booster at
    // 100 with length 20 is posed at 110 and so covers 100 to 120. These boxes are as wide as the
    // asphalt alone, without the shoulders.
    void BoostersJumpsAndNitro() {
        for (const auto& b : _layout.boosters)
            TrackMarkers::BoosterArea(_triggers, Middle(b.at, b.length), {_layout.road.width, 3.0f, b.length});
        for (const auto& j : _layout.jumpAreas)
            TrackMarkers::JumpArea(_triggers, Middle(j.at, j.length), {_layout.road.width, 3.0f, j.length}, j.force);
        for (size_t i = 0; i < _layout.nitro.size(); ++i)
            TrackMarkers::NitroPickup(_triggers, static_cast<int>(i), _line.PointAt(_layout.nitro[i].at, _layout.nitro[i].offset),
                                      _layout.nitro[i].seconds);
    }

    // Builds an upright box from heights instead of a centre: the pose gives the spot and the
    // heading, but its height is replaced and its slope ignored. A top of 7.5 and a bottom of -3
    // give a centre at 2.25 and a height of 10.5. `top` must be above `bottom`, or the height
    // turns negative. A positive offset lies to the right of the course.
    TrackMarkers::Zone ZoneAt(float s, float offset, float top, float bottom, float across, float along) const {
        const CoursePose pose = _line.At(s);
        Vector3 centre = pose.position + pose.Right() * offset;
        centre.y = (top + bottom) * 0.5f;
        return {centre, Quaternion::Euler(0, pose.heading, 0), {across, top - bottom, along}};
    }

    // Under every gap, from a little below the lower deck down to the ground (or well down
    // towards the water): falling short of a landing puts the car out of the race.
    void GapZones() {
        // The road begins `lead` metres before distance 0, hence the negative start. A gap is what
        // lies between the end of one stretch and the start of the next, so a course with a single
        // stretch has none. Comparing i + 1 with the size also copes with an empty list, where
        // size() - 1 would wrap round.
        const auto stretches = _line.RoadStretches(-_layout.road.lead);
        for (size_t i = 0; i + 1 < stretches.size(); ++i) {
            const float from = stretches[i].to, to = stretches[i + 1].from;
            // Seams under half a metre are no real gap. They use up no id either, since _zoneId
            // advances only when a zone is made.
            if (to - from < 0.5f) continue;
            // The take-off height is read a millimetre before the edge, while there is still road.
            // With decks at 10 m and 8 m the top is at 5.5 m, low enough to leave a car on either
            // deck alone; with no ground the bottom is then at -8.5 m.
            const float top = std::min(RoadY(from - 0.001f), RoadY(to)) - 2.5f;
            const float bottom = _place.hasGround ? _place.groundTop - 3.0f : top - 14.0f;
            // The zone reaches 15 m past the shoulders on each side and 3 m beyond both ends of
            // the gap. A gap from 100 to 120 gets a box from 97 to 123, which catches cars that
            // fall at an angle.
            TrackMarkers::OutOfBoundsZone(_triggers, _zoneId++, ZoneAt((from + to) * 0.5f, 0, top, bottom, 2 * _hs + 30, to - from + 6));
        }
    }

    // Beside the road along its drops (and under its gaps there), a few metres down: the camera
    // lets a falling car go. Over water, the surface itself, where the car splashes down.
    void UnfollowZones() {
        int index = 0;
        for (const auto& u : _layout.unfollow) {
            // Each zone is a straight box, so a long drop is cut into pieces that can follow the
            // road's bends and slopes. A drop from 100 to 170 gives pieces of 30, 30 and 10 m,
            // with their middles at 115, 145 and 165.
            for (float s = u.from; s < u.to; s += kUnfollowPiece) {
                const float length = std::min(kUnfollowPiece, u.to - s), mid = s + length * 0.5f;
                // Measuring from the lower end keeps the zone's top at least 3 m below the road at
                // both ends of a sloping piece.
                const float y = std::min(RoadY(s), RoadY(s + length));
                for (float side : {-1.0f, 1.0f}) {
                    // -1 is the left side and +1 the right. For a layout side of Left the
                    // comparison holds just for -1, for Right just for +1.
                    const bool wanted = u.side == TrackLayout::Side::Both || (side < 0) == (u.side == TrackLayout::Side::Left);
                    // Centred 13 m out and 24 m wide, the box runs from 1 m to 25 m beyond the
                    // shoulder's edge.
                    if (wanted)
                        TrackMarkers::CameraUnfollowZone(_triggers, index++, ZoneAt(mid, side * (_hs + 13.0f), y - 3.0f, y - 13.0f, 24.0f, length),
                                                         TrackMarkers::UnfollowKind::Sky);
                }
                // The middle of the piece decides whether it counts as a gap. If it does, one more
                // zone fills the space under the missing road, between the two side strips.
                if (!_line.HasRoad(mid))
                    TrackMarkers::CameraUnfollowZone(_triggers, index++, ZoneAt(mid, 0, y - 3.0f, y - 13.0f, 2 * _hs, length),
                                                     TrackMarkers::UnfollowKind::Sky);
            }
        }
        // A place with ground has no sea, so the surface zone below is for water places only. It
        // takes the next free index after the sky zones.
        if (_place.hasGround) return;
        const Vector3 centre{(_place.minX + _place.maxX) * 0.5f, _place.waterLevel + 1.0f, (_place.minZ + _place.maxZ) * 0.5f};
        // The extra 1600 m is 800 m on each side, the same margin BaseTrackScene::Water gives the
        // drawn sea. The box spans from 2 m below the surface to 4 m above it.
        TrackMarkers::CameraUnfollowZone(_triggers, index, {centre, {}, {_place.maxX - _place.minX + 1600, 6.0f, _place.maxZ - _place.minZ + 1600}},
                                         TrackMarkers::UnfollowKind::Sea);
    }

    // A sand pit beside the road, walled by boulders on its three far sides: a car that runs wide
    // into it cannot drive out again.
    void StuckTraps() {
        for (size_t i = 0; i < _layout.stuckTraps.size(); ++i) {
            const auto& trap = _layout.stuckTraps[i];
            const float side = trap.side == TrackLayout::Side::Left ? -1.0f : 1.0f;
            const CoursePose pose = _line.At(trap.at);
            const Quaternion facing = Quaternion::Euler(0, pose.heading, 0);
            const float across = 12.0f, along = 14.0f, y = pose.position.y;
            // Half the pit's width beyond the shoulder puts its near edge right against the
            // shoulder, with no strip in between.
            const Vector3 centre = pose.position + pose.Right() * (side * (_hs + across * 0.5f));
            auto* pit = SceneObject::Create("Stuck Trap " + std::to_string(i), _root);
            pit->GetTransform()->SetPositionAndRotation({centre.x, y, centre.z}, facing);
            MeshBuilder look;
            // On an embankment the sand has to reach down to the ground, or the pit would seem to
            // float: with the road at 5 m and the ground at 0 the block is 5.3 m deep, its last
            // 0.3 m buried. Elsewhere a 2 m slab does.
            const float depth = _place.support == PlaceStyle::Support::Embankment ? y - _place.groundTop + 0.3f : 2.0f;
            look.Box({0, -depth * 0.5f, 0}, {across, depth, along}, GroundColours::Of(Orvik::GroundType::Sand));
            // Centre and size of each wall, local to the pit. Multiplying by `side` puts the first
            // wall on the edge away from the road; the other two close the ends, and the road side
            // stays open as the way in.
            const Vector3 walls[3][2] = {{{side * across * 0.5f, 1.0f, 0}, {1.5f, 2.0f, along}},
                                         {{0, 1.0f, along * 0.5f}, {across, 2.0f, 1.5f}},
                                         {{0, 1.0f, -along * 0.5f}, {across, 2.0f, 1.5f}}};
            for (const auto& w : walls) look.Box(w[0], w[1], _place.rockDark);
            SceneVisuals::AddPainted("Stuck Trap Look", look.Build("Stuck Trap"), pit->GetTransform());
            auto* floor = SceneObject::Create("Stuck Trap Floor", pit->GetTransform());
            // Lowered by half its depth so that the solid's top is level with the road, as the
            // drawn sand is.
            floor->GetTransform()->SetLocalPosition({0, -depth * 0.5f, 0});
            SceneVisuals::MakeSolid(*floor, {across, depth, along});
            // MakeSolid has to run first: the ground component is fetched without a check, so it
            // must already be on the object.
            floor->GetComponent<Orvik::ObjectGroundEntity>()->GroundType = Orvik::GroundType::Sand;
            // The same array shapes the drawn boulders and their colliders, so a change to a wall
            // moves both.
            for (const auto& w : walls) {
                auto* rock = SceneObject::Create("Stuck Trap Rocks", pit->GetTransform());
                rock->GetTransform()->SetLocalPosition(w[0]);
                rock->AddComponent<Engine::BoxCollider>()->SetSize(w[1]);
            }
            // The zone stands on the sand, 3 m high, and keeps half a metre inside the pit's
            // edges, so a car that merely brushes the border is not yet in it.
            TrackMarkers::StuckZone(_triggers, static_cast<int>(i),
                                    {{centre.x, y + 1.5f, centre.z}, facing, {across - 1.0f, 3.0f, along - 1.0f}});
        }
    }

    void Cinematic() {
        std::vector<TrackMarkers::Shot> shots;
        for (const auto& shot : _layout.cinematic) shots.push_back({_line.PointAt(shot.from), _line.PointAt(shot.to), shot.duration});
        TrackMarkers::Cinematic(_root, shots);
    }

    // The last two values are the room on either side of the waypoint up to the asphalt's edges,
    // less 1 m. With _hw 5 and an offset of 2 they are 6 and 2. An offset greater than _hw - 1
    // would make one of them negative.
    void Route() {
        std::vector<TrackMarkers::RoutePoint> points;
        for (const auto& w : _layout.waypoints)
            points.push_back({_line.PointAt(w.at, w.offset), w.speedLimit, _hw + w.offset - 1.0f, _hw - w.offset - 1.0f});
        TrackMarkers::AIPath(_root, points);
    }

    // Markers are made even when the settings are missing; just the props on them are left out.
    // The slot's index in the layout is its number.
    void PropSlots() {
        if (_layout.propSlots.empty()) return;
        const TrackPropSettings* settings = TrackPropSettings::Get();  // null: its loader has said why
        Transform* group = SceneObject::Create("Prop Slots", _root)->GetTransform();
        for (size_t i = 0; i < _layout.propSlots.size(); ++i) {
            const auto& slot = _layout.propSlots[i];
            SceneObject* marker =
                TrackMarkers::PropSlot(group, slot.kind, static_cast<int>(i), _line.At(slot.at), _line.PointAt(slot.at, slot.offset));
            if (settings) TrackProps::Build({_layout, _place, _line, slot, marker->GetTransform(), *settings});
        }
    }

    const TrackLayout& _layout;
    const PlaceStyle& _place;
    CourseLine _line;
    float _hw, _hs;  // m: half the asphalt's width, and out to the shoulders' edge
    Transform* _root = nullptr;
    Transform* _triggers = nullptr;
    int _zoneId = kFirstZoneId;
};

}  // namespace

// Both lookups come before the builder, so a failure leaves no half-built course behind. The
// builder is a temporary that lives for this one statement, while the place and layout it refers
// to belong to their lookups.
void BuildAdditiveTrackScene(const std::string& raceId, const std::string& baseSceneName) {
    const PlaceStyle* place = PlaceStyle::For(baseSceneName);
    if (!place) {
        Engine::Log::Error("Race \"" + raceId + "\": its base scene \"" + baseSceneName + "\" is no track place; no course built");
        return;
    }
    const TrackLayout* layout = TrackLayout::ForRace(raceId);
    if (!layout) return;  // the loader has said why
    AdditiveBuilder(*layout, *place).Build();
}

}  // namespace Content
