#include "orvik/GamePlay/Damage/MeshDent.h"

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Mathf.h"

namespace Orvik {

using Engine::Vector3;

bool MeshDent::Reaches(const Engine::Bounds& meshBounds, const Vector3& point, float radius) {
    return meshBounds.Intersects(Engine::Bounds(point, Vector3{radius, radius, radius}));
}

bool MeshDent::Apply(std::vector<Vector3>& verts, const Settings& s, std::vector<int>* moved) {
    // A zero radius would turn d²/r² into 0/0 for a vertex at the hit; nothing is inside it anyway.
    if (!(s.sqrRadius > 0.0f)) return false;
    const float invSqrRadius = 1.0f / s.sqrRadius;
    const float size = static_cast<float>(s.noiseSize);
    bool any = false;
    for (size_t i = 0; i < verts.size(); ++i) {
        Vector3& v = verts[i];
        const float sqrDistance = (v - s.point).SqrMagnitude();
        if (!(sqrDistance < s.sqrRadius)) continue;
        const float falloff = s.falloff ? s.falloff->Evaluate(sqrDistance * invSqrRadius) : 1.0f;
        const float noise = s.useNoise ? Engine::Mathf::PerlinNoise(v.x * size, v.y * size) + 0.5f : 1.0f;
        const Vector3 before = v;
        v += s.push * (falloff * noise);
        // Compared exactly: a push too small to change a float leaves the mesh untouched.
        if (v.x != before.x || v.y != before.y || v.z != before.z) {
            any = true;
            if (moved) moved->push_back(static_cast<int>(i));
        }
    }
    return any;
}

}  // namespace Orvik
