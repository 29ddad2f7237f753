#pragma once

#include <vector>

#include "engine/Core/Color.h"
#include "engine/Core/Vector3.h"
#include "engine/Rendering/Renderer.h"

namespace Engine {

// A ribbon left behind by its object (skid marks): while emitting, a point is added each time the
// object has moved minVertexDistance from the last one; each point lives `time` seconds of scaled
// game time. Drawn flat, facing up, as quads between consecutive points.
class TrailRenderer : public Renderer {
public:
    // Designer-set.
    float time = 5.0f;               // seconds a point stays, > 0
    float startWidth = 0.25f;        // metres, at the newest point
    float endWidth = 0.25f;          // metres, at the oldest point
    float minVertexDistance = 0.1f;  // metres between points
    Color startColor = Color(0.08f, 0.08f, 0.08f, 0.85f);
    Color endColor = Color(0.08f, 0.08f, 0.08f, 0.0f);
    bool emitting = true;

    void Clear();
    int PositionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;  // oldest first; the origin (error line) out of range
    float PointAge(int index) const;       // seconds since the point was added

    // Colour and width along the trail for a point's age share (0 newest, 1 oldest).
    Color ColorAt(float ageShare) const { return Color::Lerp(startColor, endColor, ageShare); }
    float WidthAt(float ageShare) const;

    Bounds WorldBounds() const override;

    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;  // metres, world
        double bornAt;     // seconds of game time
    };
    float SafeTime() const;

    std::vector<Point> _points;  // oldest first
};

}  // namespace Engine
