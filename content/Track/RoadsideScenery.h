#pragma once

namespace Engine {
class Transform;
}

namespace Content {

class CourseLine;
class TrackLayout;
struct PlaceStyle;

// What stands along one course, so that speed reads on screen: marker posts every 25 m, lamps on
// a viaduct, and the place's own trees, rocks and cacti in a band beside the road (kept off every
// part of the course). Those close enough to be hit are solid; the rest are only drawn. Placement
// is seeded by the race, so a course always looks the same.
class RoadsideScenery {
public:
    static void Build(const TrackLayout& layout, const CourseLine& line, const PlaceStyle& place, Engine::Transform* parent);

    static constexpr float kSolidWithin = 12.0f;  // m beyond the shoulder's edge: closer scenery collides
    static constexpr float kBand = 30.0f;         // m beyond the shoulder's edge that this scenery fills
};

}  // namespace Content
