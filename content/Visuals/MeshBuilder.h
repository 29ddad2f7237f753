#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Content {

// Collects flat-shaded, vertex-coloured faces into one mesh, so that a whole stretch of scenery
// draws in one call and collides as one shape. Faces do not share vertices: every face keeps its own
// normal and colour, as the flat look wants. Each face is wound towards the `outward` side given
// (the side it is seen from), whatever order its corners come in.
class MeshBuilder {
public:
    // Everything added from now on is placed by this pose (and scale) before it is stored.
    void SetPlacement(const Engine::Vector3& position, const Engine::Quaternion& rotation = {},
                      const Engine::Vector3& scale = Engine::Vector3::one());
    void ClearPlacement();

    void Triangle(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                  const Engine::Vector3& outward, const Engine::Color& colour);
    // a, b, c, d in order around the face.
    void Quad(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c, const Engine::Vector3& d,
              const Engine::Vector3& outward, const Engine::Color& colour);
    // A box of `size` (m) centred on `centre`, turned by `rotation`, in the placement's space.
    void Box(const Engine::Vector3& centre, const Engine::Vector3& size, const Engine::Color& colour,
             const Engine::Quaternion& rotation = {});
    // An upright prism or frustum of `sides` faces from `base` upwards: radius r0 at the bottom, r1
    // at the top (0 gives a cone), capped on top. Its bottom is left open: it stands on something.
    void Frustum(const Engine::Vector3& base, float height, float r0, float r1, int sides, const Engine::Color& colour);

    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }
    bool Empty() const { return _triangles.empty(); }

    // The mesh of everything added (normals and bounds computed); null when nothing was added.
    std::shared_ptr<Engine::Mesh> Build(const std::string& name) const;

private:
    Engine::Vector3 Place(const Engine::Vector3& p) const;

    Engine::Vector3 _position;
    Engine::Quaternion _rotation;
    Engine::Vector3 _scale = Engine::Vector3::one();
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Color> _colours;
    std::vector<int> _triangles;
};

}  // namespace Content
