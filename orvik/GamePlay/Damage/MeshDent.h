#pragma once

#include <vector>

#include "engine/Core/Bounds.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class AnimationCurve;
}

namespace Orvik {

// The dent of one hit in one mesh, in that mesh's local space. A vertex at distance d from the hit
// moves along `push` scaled by falloff(d²/r²) and, with noise, by PerlinNoise(x·size, y·size) + 0.5,
// so that a dent is deepest at the hit, fades to the edge of the radius and has an uneven surface.
class MeshDent {
public:
    struct Settings {
        Engine::Vector3 point;               // metres, mesh-local: where the hit landed
        float sqrRadius = 0.0f;              // square metres; vertices with d² < this move
        Engine::Vector3 push;                // metres, mesh-local: displacement at full falloff and noise 1
        const Engine::AnimationCurve* falloff = nullptr;  // of d²/r² in [0, 1); none: 1 everywhere
        bool useNoise = true;
        int noiseSize = 10;                  // noise frequency per metre of mesh-local x and y
    };

    // Whether the mesh's local bounds meet the axis-aligned cube of edge `radius` around the hit
    // (touching counts). Meshes that fail it are not walked.
    static bool Reaches(const Engine::Bounds& meshBounds, const Engine::Vector3& point, float radius);

    // Moves the vertices; true when at least one of them changed. The indices of the changed ones
    // are appended to `moved` when given.
    static bool Apply(std::vector<Engine::Vector3>& verts, const Settings& settings, std::vector<int>* moved = nullptr);
};

}  // namespace Orvik
