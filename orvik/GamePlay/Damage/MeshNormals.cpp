/*
 * Keeps a mesh's vertex normals current after dents by redoing only the faces and vertices around
 * the moved ones. Prepare or Rebuild fills the cached normals, face vectors and vertex-to-triangle
 * table; Update then uses that table to find what changed, patches the caches and hands the whole
 * normal array to the mesh. The list given to Update has to name every vertex moved since the
 * caches were last current, because all other entries are reused as they are.
 */
#include "orvik/GamePlay/Damage/MeshNormals.h"

#include <algorithm>

#include "engine/Objects/Mesh.h"

namespace Orvik {

using Engine::Vector3;

void MeshNormals::Prepare(const Engine::Mesh& mesh) {
    auto copy = mesh.Clone();
    copy->RecalculateNormals();
    _normals = copy->Normals();
    BuildTable(mesh);
}

void MeshNormals::Rebuild(Engine::Mesh& mesh) {
    mesh.RecalculateNormals();
    _normals = mesh.Normals();
    BuildTable(mesh);
}

Vector3 MeshNormals::Face(const Engine::Mesh& mesh, size_t firstIndex) const {
    const auto& tris = mesh.Triangles();
    const auto& verts = mesh.Vertices();
    const Vector3& a = verts[static_cast<size_t>(tris[firstIndex])];
    return Vector3::Cross(verts[static_cast<size_t>(tris[firstIndex + 1])] - a, verts[static_cast<size_t>(tris[firstIndex + 2])] - a);
}

void MeshNormals::BuildTable(const Engine::Mesh& mesh) {
    const auto& tris = mesh.Triangles();
    const size_t vertexCount = mesh.Vertices().size();
    const size_t faceCount = tris.size() / 3;
    _triangleIndexCount = tris.size();
    _offsets.assign(vertexCount + 1, 0);
    // Counts land one slot late so that the running sum turns them into start positions. Triangles
    // (0,1,2) and (0,2,3) over four vertices give 0,2,1,2,1 and then 0,2,3,5,6, so vertex 2 owns
    // slots 3 and 4.
    for (size_t t = 0; t < faceCount * 3; ++t) ++_offsets[static_cast<size_t>(tris[t]) + 1];
    for (size_t i = 1; i <= vertexCount; ++i) _offsets[i] += _offsets[i - 1];
    _vertexTriangles.assign(static_cast<size_t>(_offsets[vertexCount]), 0);
    // The next free slot of each vertex. Walking the faces upwards leaves each vertex's list
    // ascending, which the summing order in Update relies on.
    std::vector<int> fill(_offsets.begin(), _offsets.end() - 1);
    _faces.resize(faceCount);
    for (size_t f = 0; f < faceCount; ++f) {
        _faces[f] = Face(mesh, f * 3);
        for (size_t k = 0; k < 3; ++k)
            _vertexTriangles[static_cast<size_t>(fill[static_cast<size_t>(tris[f * 3 + k])]++)] = static_cast<int>(f);
    }
    _vertexStamp.assign(vertexCount, 0);
    _faceStamp.assign(faceCount, 0);
    _update = 0;
}

// Sizes stand in for the topology here. Before the first build the table is empty and nothing
// matches, which sends Update to Rebuild.
bool MeshNormals::Matches(const Engine::Mesh& mesh) const {
    return !_offsets.empty() && _offsets.size() == mesh.Vertices().size() + 1 &&
           _triangleIndexCount == mesh.Triangles().size() && _normals.size() == mesh.Vertices().size();
}

void MeshNormals::Update(Engine::Mesh& mesh, const std::vector<int>& moved) {
    if (!Matches(mesh)) {
        Rebuild(mesh);
        return;
    }
    if (++_update == 0) {  // the stamps wrapped: start them over
        std::fill(_vertexStamp.begin(), _vertexStamp.end(), 0u);
        std::fill(_faceStamp.begin(), _faceStamp.end(), 0u);
        _update = 1;
    }
    const auto& tris = mesh.Triangles();
    // The faces around a moved vertex changed; every vertex on such a face gets a new normal.
    _affectedFaces.clear();
    _affectedVerts.clear();
    for (int v : moved) {
        for (int i = _offsets[static_cast<size_t>(v)]; i < _offsets[static_cast<size_t>(v) + 1]; ++i) {
            const int f = _vertexTriangles[static_cast<size_t>(i)];
            if (_faceStamp[static_cast<size_t>(f)] == _update) continue;
            // BuildTable zeroes the stamps and _update is at least 1 here, so an equal stamp means
            // collected in this call, with no clearing between calls.
            _faceStamp[static_cast<size_t>(f)] = _update;
            _affectedFaces.push_back(f);
        }
    }
    for (int f : _affectedFaces) {
        _faces[static_cast<size_t>(f)] = Face(mesh, static_cast<size_t>(f) * 3);
        for (size_t k = 0; k < 3; ++k) {
            const int w = tris[static_cast<size_t>(f) * 3 + k];
            if (_vertexStamp[static_cast<size_t>(w)] == _update) continue;
            _vertexStamp[static_cast<size_t>(w)] = _update;
            _affectedVerts.push_back(w);
        }
    }
    // Summed in ascending face order, as a full recalculation does.
    for (int w : _affectedVerts) {
        Vector3 sum;
        for (int i = _offsets[static_cast<size_t>(w)]; i < _offsets[static_cast<size_t>(w) + 1]; ++i)
            sum += _faces[static_cast<size_t>(_vertexTriangles[static_cast<size_t>(i)])];
        _normals[static_cast<size_t>(w)] = sum.Normalized();
    }
    mesh.SetNormals(_normals);
}

}  // namespace Orvik
