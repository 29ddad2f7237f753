#pragma once

namespace Engine {
class Transform;
}

namespace Content {

class CourseLine;
class TrackLayout;
struct PlaceStyle;

// The road of one course, built under `parent` from its layout: for every unbroken stretch an
// asphalt "Road" (ground type Asphalt) and "Shoulders" of the layout's ground type, both solid on
// the Road layer with the sides that hold them up (embankment, deck or ledge, as the place has
// it); painted "Markings"; guard rails and rock walls where the edges say so; pillars under a
// viaduct; and a closed end at either end of the road. Colliders are one triangle mesh per piece.
class CourseRoad {
public:
    static void Build(const TrackLayout& layout, const CourseLine& line, const PlaceStyle& place, Engine::Transform* parent);

    static constexpr float kMarkingLift = 0.025f;  // m the paint lies above the asphalt
};

}  // namespace Content
