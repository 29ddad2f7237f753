/*
 * Stores vertex, per-vertex and triangle data, checking colours, texture coordinates and triangles
 * against the current vertex count, so vertices have to be set first. Normals and bounds are
 * derived only on request, and a version counter lets users of the mesh notice changes.
 */
#include "engine/Objects/Mesh.h"

#include "engine/Core/Log.h"

namespace Engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // With another count the old per-vertex lists no longer match one to one, so they are dropped
    // and must be set again.
    if (vertices.size() != _vertices.size()) {
        _normals.clear();
        _colors.clear();
        _uv.clear();
    }
    _vertices = std::move(vertices);
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) { _normals = std::move(normals); }

namespace {
// An empty list passes, which is how a caller removes colours or texture coordinates. For 4
// vertices, 3 colours are refused.
template <class T>
bool CheckPerVertex(const Mesh& mesh, const std::vector<T>& values, const char* what) {
    if (values.empty() || static_cast<int>(values.size()) == mesh.VertexCount()) return true;
    Log::Error("Mesh '" + mesh.GetName() + "': " + std::to_string(values.size()) + " " + what + " for " +
               std::to_string(mesh.VertexCount()) + " vertices");
    return false;
}
}  // namespace

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!CheckPerVertex(*this, colors, "colours")) return false;
    _colors = std::move(colors);
    ++_version;
    return true;
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
    if (!CheckPerVertex(*this, uv, "texture coordinates")) return false;
    _uv = std::move(uv);
    ++_version;
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh '" + GetName() + "': triangle index count " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    const int n = VertexCount();
    // The whole list is checked before anything is stored, so a refusal leaves no half-changed
    // state. With 4 vertices the valid indices are 0 to 3.
    for (int index : triangles) {
        if (index < 0 || index >= n) {
            Log::Error("Mesh '" + GetName() + "': triangle index " + std::to_string(index) +
                       " is outside the " + std::to_string(n) + " vertices");
            return false;
        }
    }
    _triangles = std::move(triangles);
    ++_version;
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size());
    for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
        const Vector3& a = _vertices[_triangles[t]];
        const Vector3& b = _vertices[_triangles[t + 1]];
        const Vector3& c = _vertices[_triangles[t + 2]];
        // The unnormalised cross product weights each face by twice its area.
        Vector3 n = Vector3::Cross(b - a, c - a);
        normals[_triangles[t]] += n;
        normals[_triangles[t + 1]] += n;
        normals[_triangles[t + 2]] += n;
    }
    for (Vector3& n : normals) n = n.Normalized();
    _normals = std::move(normals);
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starts from a real vertex, not from zero: for x values 5 to 7 the box must not stretch to
    // the origin.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>(GetName());
    copy->_vertices = _vertices;
    copy->_normals = _normals;
    copy->_triangles = _triangles;
    copy->_colors = _colors;
    copy->_uv = _uv;
    copy->_bounds = _bounds;
    // The count is not inherited, so version numbers compare only within one mesh.
    copy->_version = 1;
    return copy;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _triangles.clear();
    _colors.clear();
    _uv.clear();
    _bounds = Bounds{};
    // Counts on instead of returning to 0, so a holder of an older number sees the change.
    ++_version;
}

}  // namespace Engine
