#pragma once

#include <memory>

#include "engine/Core/Vector3.h"

namespace Engine {

class Mesh;

// Meshes built in code, centred on the origin, with outward normals and triangles whose
// (b - a) x (c - a) points outward. Each face is a grid of `cells` x `cells` quads so that a dent
// has vertices to move; faces do not share vertices (hard edges).
namespace PrimitiveMeshes {

std::shared_ptr<Mesh> Box(const Vector3& size, int cells = 1);            // size in metres
std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int cellsX = 1, int cellsZ = 1);  // facing +Y
std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments = 24);  // axis along X, capped
std::shared_ptr<Mesh> Sphere(float radius, int segments = 16);

}  // namespace PrimitiveMeshes
}  // namespace Engine
