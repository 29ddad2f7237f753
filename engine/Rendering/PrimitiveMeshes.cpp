/*
 * Builds meshes by collecting positions, normals and index triples in a local builder, then moving
 * them into a new Mesh. Box and Plane are made of flat grids, while Cylinder and Sphere place
 * their vertices by angle. Each triangle's winding is settled against an outward direction passed
 * with it, so the shapes need not track corner order. Cell and segment counts that are too small
 * are raised to a minimum, not refused.
 */
#include "engine/Rendering/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Core/Mathf.h"
#include "engine/Objects/Mesh.h"

namespace Engine::PrimitiveMeshes {

namespace {

struct Builder {
    std::vector<Vector3> vertices, normals;
    std::vector<int> triangles;

    int Add(const Vector3& p, const Vector3& n) {
        vertices.push_back(p);
        normals.push_back(n);
        return static_cast<int>(vertices.size()) - 1;
    }
    // Keeps the winding outward whatever order the corners were given in.
    void Triangle(int a, int b, int c, const Vector3& outward) {
        // Only the sign of the dot product matters, so neither this normal nor `outward` needs
        // unit length.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(n, outward) >= 0) triangles.insert(triangles.end(), {a, b, c});
        else triangles.insert(triangles.end(), {a, c, b});
    }
    // A grid over origin + u*s + v*t, s and t in [0, 1], facing u x v.
    void Grid(const Vector3& origin, const Vector3& u, const Vector3& v, int cellsU, int cellsV) {
        const Vector3 n = Vector3::Cross(u, v).Normalized();
        // Indices start after the vertices already collected, which lets Box put six grids into
        // one mesh.
        const int first = static_cast<int>(vertices.size());
        for (int j = 0; j <= cellsV; ++j)
            for (int i = 0; i <= cellsU; ++i)
                Add(origin + u * (float(i) / cellsU) + v * (float(j) / cellsV), n);
        const int row = cellsU + 1;
        for (int j = 0; j < cellsV; ++j)
            for (int i = 0; i < cellsU; ++i) {
                // With cellsU = 2 a row holds 3 vertices, so in a first grid the cell i = 1, j = 1
                // has a = 4 and corners 4, 5, 8 and 7.
                const int a = first + j * row + i;
                Triangle(a, a + 1, a + row + 1, n);
                Triangle(a, a + row + 1, a + row, n);
            }
    }
    // Moves the arrays out, so a builder is spent after this call.
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        mesh->SetNormals(std::move(normals));
        mesh->RecalculateBounds();
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size, int cells) {
    cells = std::max(1, cells);
    const Vector3 h = size * 0.5f;
    Builder b;
    const Vector3 X(size.x, 0, 0), Y(0, size.y, 0), Z(0, 0, size.z);
    b.Grid({-h.x, -h.y, h.z}, X, Y, cells, cells);    // +Z face (X x Y = +Z)
    b.Grid({h.x, -h.y, -h.z}, -X, Y, cells, cells);   // -Z face
    b.Grid({h.x, -h.y, h.z}, -Z, Y, cells, cells);    // +X face (-Z x Y = +X)
    b.Grid({-h.x, -h.y, -h.z}, Z, Y, cells, cells);   // -X face
    b.Grid({-h.x, h.y, h.z}, X, -Z, cells, cells);    // +Y face (X x -Z = +Y)
    b.Grid({-h.x, -h.y, -h.z}, X, Z, cells, cells);   // -Y face
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    Builder b;
    // Starts at the +Z edge and runs towards -Z because X x -Z is +Y; running towards +Z would
    // face the plane down.
    b.Grid({-sizeX * 0.5f, 0, sizeZ * 0.5f}, Vector3(sizeX, 0, 0), Vector3(0, 0, -sizeZ), std::max(1, cellsX),
           std::max(1, cellsZ));
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments) {
    segments = std::max(3, segments);
    Builder b;
    const float hx = width * 0.5f;
    // Unit direction around the X axis, used both as a side normal and, scaled by the radius, as a
    // rim position.
    auto ring = [&](int i) {
        const float a = 2.0f * Mathf::PI * float(i) / segments;
        return Vector3(0, std::cos(a), std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {  // side
        // Neighbouring segments duplicate the vertices on their common edge but give them the same
        // radial normal, so the side still shades as round.
        const Vector3 n0 = ring(i), n1 = ring(i + 1);
        const int a = b.Add(Vector3(-hx, 0, 0) + n0 * radius, n0);
        const int c = b.Add(Vector3(hx, 0, 0) + n0 * radius, n0);
        const int d = b.Add(Vector3(hx, 0, 0) + n1 * radius, n1);
        const int e = b.Add(Vector3(-hx, 0, 0) + n1 * radius, n1);
        b.Triangle(a, c, d, n0 + n1);
        b.Triangle(a, d, e, n0 + n1);
    }
    for (float side : {-1.0f, 1.0f}) {  // caps
        const Vector3 n(side, 0, 0);
        const int centre = b.Add(Vector3(side * hx, 0, 0), n);
        for (int i = 0; i < segments; ++i) {
            // Rim points are added again because a cap needs the flat axis normal, not the radial
            // one. With 24 segments the side has 96 vertices and the two caps 98.
            const int p = b.Add(Vector3(side * hx, 0, 0) + ring(i) * radius, n);
            const int q = b.Add(Vector3(side * hx, 0, 0) + ring(i + 1) * radius, n);
            b.Triangle(centre, p, q, n);
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments) {
    segments = std::max(4, segments);
    Builder b;
    // Integer division: 5 segments give 2 rings, and the minimum of 4 also leaves 2.
    const int rings = segments / 2;
    for (int j = 0; j <= rings; ++j) {
        const float phi = Mathf::PI * float(j) / rings;
        // Runs to `segments` inclusive, so the seam column is stored twice and the index
        // arithmetic below needs no wrap-around.
        for (int i = 0; i <= segments; ++i) {
            const float theta = 2.0f * Mathf::PI * float(i) / segments;
            const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            b.Add(n * radius, n);
        }
    }
    const int row = segments + 1;
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i) {
            const int a = j * row + i;
            const Vector3 outward = b.normals[a] + b.normals[a + row + 1];
            // In the first row a and a + 1 both lie on the pole, and in the last row the two lower
            // corners do, so the triangle with no area is left out. 16 segments give 8 rings and
            // 16 * 14 = 224 triangles.
            if (j > 0) b.Triangle(a, a + 1, a + row + 1, outward);
            if (j < rings - 1) b.Triangle(a, a + row + 1, a + row, outward);
        }
    return b.Finish("Sphere");
}

}  // namespace Engine::PrimitiveMeshes
