#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/Core/Ray.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// Axis-aligned box. Every test here is inclusive of the faces: boxes that only touch intersect and a
// point on a face is contained, which is what overlap and damage checks expect.
struct Bounds {
    Vector3 center;   // metres
    Vector3 extents;  // metres, half the size along each axis

    constexpr Bounds() = default;
    // Takes the full size, as a box is usually described.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    static constexpr Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    constexpr bool Contains(const Vector3& p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& b) const {
        Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }

    // The point of the box nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(Min(), Vector3::Min(Max(), p)); }
    float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }  // square metres

    // Slab test. On a hit, distance is metres along the ray to the entry point, 0 when the ray starts
    // inside the box.
    bool IntersectRay(const Ray& ray, float& distance) const {
        Vector3 lo = Min(), hi = Max();
        float tMin = 0.0f;
        float tMax = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            float o = ray.origin[i], d = ray.direction[i];
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[i] || o > hi[i]) return false;
                continue;
            }
            float inv = 1.0f / d;
            float t0 = (lo[i] - o) * inv, t1 = (hi[i] - o) * inv;
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            if (tMin > tMax) return false;
        }
        distance = tMin;
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Bounds(center " << b.center << ", extents " << b.extents << ")";
}

}  // namespace Engine
