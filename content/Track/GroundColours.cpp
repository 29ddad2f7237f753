/*
 * Maps a ground type to a flat colour. CourseRoad paints the shoulders by it, while the asphalt
 * takes its colour from PlaceStyle.
 */
#include "content/Track/GroundColours.h"

namespace Content {

Engine::Color GroundColours::Of(Orvik::GroundType type) {
    switch (type) {
        case Orvik::GroundType::Asphalt: return {0.23f, 0.23f, 0.25f, 1};
        case Orvik::GroundType::Ground: return {0.4f, 0.56f, 0.28f, 1};
        case Orvik::GroundType::Sand: return {0.88f, 0.76f, 0.5f, 1};
        case Orvik::GroundType::Gravel: return {0.62f, 0.6f, 0.55f, 1};
        case Orvik::GroundType::Dirt: return {0.52f, 0.39f, 0.26f, 1};
        case Orvik::GroundType::Desert: return {0.84f, 0.62f, 0.4f, 1};
        // Leaves the switch for the neutral grey below.
        case Orvik::GroundType::Default: break;
    }
    return {0.5f, 0.5f, 0.5f, 1};
}

}  // namespace Content
