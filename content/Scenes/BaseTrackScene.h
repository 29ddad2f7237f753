#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Track/CourseCorridor.h"

namespace Engine {
class AudioClip;
class SceneObject;
class Transform;
}

namespace Content {

struct PlaceStyle;

// What the four base track scenes have in common: the root, the sky and sun, the ambient sounds,
// the ground or the water, the edges of the place and where the courses run.
class BaseTrackScene {
public:
    struct Ambience {
        std::string name;
        std::shared_ptr<Engine::AudioClip> clip;
        float volume;  // 0..1
    };
    // The root "BaseTrackManager" with the place's sky, sun and ambient sounds (heard alike
    // everywhere, under "Ambient Sounds").
    static Engine::SceneObject* Begin(const PlaceStyle& place, const std::vector<Ambience>& sounds);

    // The place's ground under every course: one solid box of the place's ground type whose top
    // is drawn as a grid of tinted cells.
    static void Ground(const PlaceStyle& place, Engine::Transform* parent);
    // Water over the whole place with a sea bed below it, and one out-of-bounds zone along its
    // surface that catches whatever falls in.
    static void Water(const PlaceStyle& place, Engine::Transform* parent, int zoneId);
    // A block of land rising from the water to the place's ground level (where the courses start).
    static void Land(const PlaceStyle& place, Engine::Transform* parent, float minX, float maxX, float minZ, float maxZ);
    // Rock walls `height` m tall along the place's four edges, solid, with an out-of-bounds zone
    // inside each, behind the face (out of reach of a car that only drives along them).
    static void EdgeWalls(const PlaceStyle& place, Engine::Transform* parent, float height, int firstZoneId);

    // The place's culling cells, over the whole place from just below its ground to well above
    // the highest course, with the scene's baked sets. Call it last, once the scenery exists.
    static void CullingCells(const PlaceStyle& place);

    // The ground within `margin` m of the shoulders of every course run in this place.
    static CourseCorridor Corridors(const PlaceStyle& place, float margin);
};

}  // namespace Content
