#pragma once

#include <vector>

#include "engine/Core/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Orvik {

// A mesh's recalculated normals, kept up to date where its vertices moved. A dent touches a small
// share of a body mesh, so recomputing only the vertices that share a triangle with a moved one
// costs a fraction of a full recalculation and gives the same normals, bit for bit (the faces are
// summed in the same order).
class MeshNormals {
public:
    // Builds the vertex-to-triangle table and the recalculated normals without touching the mesh,
    // so that the first dent costs no more than later ones.
    void Prepare(const Engine::Mesh& mesh);
    // Recalculates every normal of the mesh and builds the vertex-to-triangle table.
    void Rebuild(Engine::Mesh& mesh);
    // Recomputes the normals around the moved vertices (indices, repeats allowed) and gives the
    // mesh its new normals. Falls back to Rebuild when the mesh's topology is not the one known.
    void Update(Engine::Mesh& mesh, const std::vector<int>& moved);

private:
    bool Matches(const Engine::Mesh& mesh) const;
    void BuildTable(const Engine::Mesh& mesh);
    Engine::Vector3 Face(const Engine::Mesh& mesh, size_t firstIndex) const;

    std::vector<int> _offsets;        // per vertex, the start of its triangles in _vertexTriangles
    std::vector<int> _vertexTriangles;  // triangle indices, ascending per vertex
    std::vector<Engine::Vector3> _normals;
    std::vector<Engine::Vector3> _faces;  // per triangle, (b - a) x (c - a): twice its area along its normal
    std::vector<unsigned> _vertexStamp;   // per vertex, the update that last collected it
    std::vector<unsigned> _faceStamp;     // per triangle, likewise
    unsigned _update = 0;
    std::vector<int> _affectedFaces;
    std::vector<int> _affectedVerts;
    size_t _triangleIndexCount = 0;
};

}  // namespace Orvik
