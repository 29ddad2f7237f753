#pragma once

#include "content/Track/TrackLayout.h"

namespace Engine {
class Transform;
}

namespace Content {

class CourseLine;
class TrackPropSettings;
struct PlaceStyle;

// The props of a race's additive scene, one function per kind of prop slot. Each builds its prop
// under the slot's marker object, which stands at the slot's point on the road surface facing along
// the road, and gives it its obstacle components with the settings of its kind.
namespace TrackProps {

struct Place {
    const TrackLayout& layout;
    const PlaceStyle& place;
    const CourseLine& line;
    const TrackLayout::PropSlot& slot;
    Engine::Transform* marker;
    const TrackPropSettings& settings;
};

// The prop of the slot's kind.
void Build(const Place& at);

void Mine(const Place& at);
// Mines every `spacing` m along the slot's length, on the slot's line across the road.
void MineField(const Place& at);
// One group of boxes standing across the road with a way through it, falling together at the
// first touch.
void BoxWall(const Place& at);
// A pyramid of boxes falling together at the first touch.
void BoxStack(const Place& at);
// A figure beside the road that stands as one piece and falls apart into jointed limbs when hit.
void Ragdoll(const Place& at);
// A lift beside the road, its lower stop level with it.
void Elevator(const Place& at);
// A sign on a post beside the road that spins whenever a car passes it.
void SpinningSign(const Place& at);
// A chute beside the road from which barrels fall away from it, one every few seconds.
void BarrelDrop(const Place& at);

}  // namespace TrackProps
}  // namespace Content
