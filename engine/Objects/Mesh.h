#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Bounds.h"
#include "engine/Core/Color.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Objects/Object.h"

namespace Engine {

// A triangle mesh held on the CPU. Damage deformation writes its vertices and mesh colliders build
// their shapes from it, so everything here works without a renderer. Meshes are shared by
// std::shared_ptr between whoever shows or collides with them; Clone gives a separate copy.
class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}

    // Vertex positions in the mesh's local space (metres). Setting them keeps the normals, colours and
    // texture coordinates only when the count is unchanged; bounds are not recomputed until RecalculateBounds.
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    // Unit normals, one per vertex (empty until set or recalculated).
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);

    // Optional per-vertex colours (multiplied with the material colour) and texture coordinates;
    // empty, or one per vertex. A list of another length is refused with an error line.
    const std::vector<Color>& Colors() const { return _colors; }
    bool SetColors(std::vector<Color> colors);
    const std::vector<Vector2>& Uv() const { return _uv; }
    bool SetUv(std::vector<Vector2> uv);

    // Three vertex indices per triangle; the front face is the side that (b - a) x (c - a) points to.
    // Indices out of range are refused with an error line and leave the triangles unchanged.
    const std::vector<int>& Triangles() const { return _triangles; }
    bool SetTriangles(std::vector<int> triangles);
    int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }

    // Axis-aligned box around the vertices, in local space.
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }

    // Area-weighted average of the faces around each vertex; vertices on no triangle get (0, 0, 0).
    void RecalculateNormals();
    void RecalculateBounds();

    // A separate copy (vertices, normals, colours, texture coordinates, triangles, bounds, name).
    std::shared_ptr<Mesh> Clone() const;

    // Moves on with every change of vertices or triangles, so a collider can tell that its shape
    // is stale.
    std::uint64_t Version() const { return _version; }

    void Clear();

private:
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<int> _triangles;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv;
    Bounds _bounds;
    std::uint64_t _version = 0;
};

}  // namespace Engine
