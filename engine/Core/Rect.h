#pragma once

#include <algorithm>
#include <ostream>

#include "engine/Core/Vector2.h"

namespace Engine {

// Axis-aligned 2D rectangle from a corner (x, y) and a size; UI and screen space, +Y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    // A negative width or height is allowed; min and max still come out ordered.
    constexpr float XMin() const { return std::min(x, x + width); }
    constexpr float XMax() const { return std::max(x, x + width); }
    constexpr float YMin() const { return std::min(y, y + height); }
    constexpr float YMax() const { return std::max(y, y + height); }

    // Min edges inclusive, max edges exclusive, so adjacent cells never both claim a point.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    // Touching edges do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    // The part both cover; an empty rect (at the nearest corner) when they do not overlap.
    static constexpr Rect Intersection(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
        const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        return MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }

    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

}  // namespace Engine
