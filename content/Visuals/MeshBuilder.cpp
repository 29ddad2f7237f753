/*
 * Gathers triangles into flat lists of positions, colours and indices, then copies them into an
 * engine mesh. Boxes, quads and frustums are all broken down into calls to Triangle, which places
 * the corners, picks the winding and appends to the three lists together, so vertex i and colour i
 * belong to each other. The placement is lasting state: it affects what is added after it is set
 * and stays until it is replaced or cleared. Build only reads the lists, so more faces can be
 * added afterwards and the mesh built again.
 */
#include "content/Visuals/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Objects/Mesh.h"

namespace Content {

using Engine::Vector3;

void MeshBuilder::SetPlacement(const Vector3& position, const Engine::Quaternion& rotation, const Vector3& scale) {
    _position = position;
    _rotation = rotation;
    _scale = scale;
}

void MeshBuilder::ClearPlacement() { SetPlacement({}, {}, Vector3::one()); }

// Scale comes first, so it works along the shape's own axes, then the turn, then the move.
Vector3 MeshBuilder::Place(const Vector3& p) const { return _position + _rotation * Vector3::Scale(p, _scale); }

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward,
                           const Engine::Color& colour) {
    const Vector3 pa = Place(a), pb = Place(b), pc = Place(c);
    // The placement can mirror (a negative scale), so the facing is decided after placing.
    const Vector3 side = _rotation * Vector3::Scale(outward, _scale);
    // Only the sign of the dot product counts, so `outward` may have any length and need only
    // point roughly away from the face. With a = (0,0,0), b = (1,0,0), c = (0,0,1) and up as
    // outward, the cross product is (0,-1,0) and the dot is -1, so the corners are stored as a, c,
    // b.
    const bool flip = Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), side) < 0;
    const int first = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), {pa, flip ? pc : pb, flip ? pb : pc});
    _colours.insert(_colours.end(), {colour, colour, colour});
    _triangles.insert(_triangles.end(), {first, first + 1, first + 2});
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward,
                       const Engine::Color& colour) {
    // The quad is cut along a-c, so corners that do not go round the edge would give overlapping
    // triangles.
    Triangle(a, b, c, outward, colour);
    Triangle(a, c, d, outward, colour);
}

void MeshBuilder::Box(const Vector3& centre, const Vector3& size, const Engine::Color& colour,
                      const Engine::Quaternion& rotation) {
    const Vector3 h = size * 0.5f;
    // Takes a sign per axis, -1 or 1, and answers that corner. The box turns about its own centre
    // here, before Triangle applies the placement.
    auto corner = [&](float sx, float sy, float sz) { return centre + rotation * Vector3(h.x * sx, h.y * sy, h.z * sz); };
    const Vector3 X = rotation * Vector3::right(), Y = rotation * Vector3::up(), Z = rotation * Vector3::forward();
    Quad(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), Y, colour);
    Quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), -Y, colour);
    Quad(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), X, colour);
    Quad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), -X, colour);
    Quad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), Z, colour);
    Quad(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), -Z, colour);
}

void MeshBuilder::Frustum(const Vector3& base, float height, float r0, float r1, int sides, const Engine::Color& colour) {
    sides = std::max(3, sides);
    const Vector3 top = base + Vector3(0, height, 0);
    auto ring = [&](const Vector3& centre, float r, int i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        return centre + Vector3(std::sin(a) * r, 0, std::cos(a) * r);
    };
    for (int i = 0; i < sides; ++i) {
        const Vector3 b0 = ring(base, r0, i), b1 = ring(base, r0, i + 1);
        const Vector3 t0 = ring(top, r1, i), t1 = ring(top, r1, i + 1);
        // The sum of the directions at both edges points through the middle of this side.
        const Vector3 out = ring(Vector3::zero(), 1.0f, i) + ring(Vector3::zero(), 1.0f, i + 1);
        // A top radius of 0 collapses the ring to a point, so a side becomes one triangle and
        // needs no cap. Its outward direction is tilted up by the slope: radius 3 and height 4 add
        // 0.75 in y. The lower limit on the height avoids dividing by zero.
        if (r1 > 0) Quad(b0, t0, t1, b1, out, colour);
        else Triangle(b0, top, b1, out + Vector3(0, r0 / std::max(height, 0.001f), 0), colour);
        if (r1 > 0) Triangle(top, t0, t1, Vector3::up(), colour);
    }
}

std::shared_ptr<Engine::Mesh> MeshBuilder::Build(const std::string& name) const {
    if (_triangles.empty()) return nullptr;
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices(_vertices);
    mesh->SetTriangles(_triangles);
    mesh->SetColors(_colours);
    // Every face owns its corners, so the averaged normals are the face normals.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Content
