/*
 * Records where the object has been as timed points and derives the ribbon's width and bounds from
 * them. LateUpdate first drops expired points, then may append one stamped with the current game
 * time, so the oldest points gather at the front.
 */
#include "engine/Rendering/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"

namespace Engine {

void TrailRenderer::Clear() { _points.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("TrailRenderer '" + GetSceneObject()->GetName() + "': no point " + std::to_string(index));
        return {};
    }
    return _points[index].position;
}

float TrailRenderer::PointAge(int index) const {
    if (index < 0 || index >= PositionCount()) return 0.0f;
    return static_cast<float>(Time::GameTimeAsDouble() - _points[index].bornAt);
}

float TrailRenderer::SafeTime() const { return std::isfinite(time) && time > 0.0f ? time : 0.0f; }

float TrailRenderer::WidthAt(float ageShare) const {
    // With widths 0.2 and 0.6, an age share of 0.5 gives 0.4.
    const float w = startWidth + (endWidth - startWidth) * std::clamp(ageShare, 0.0f, 1.0f);
    return std::isfinite(w) ? std::max(0.0f, w) : 0.0f;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTimeAsDouble();
    const double life = SafeTime();
    // Finds the first point still alive, so everything before it can go in one erase. With a life
    // of 0 none qualifies and the whole trail is removed.
    auto expired = std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.bornAt < life; });
    _points.erase(_points.begin(), expired);

    // Comes after the removal, so an existing trail still fades out once emitting is turned off.
    if (!emitting || life <= 0.0) return;
    const Vector3 here = GetTransform()->Position();
    const float step = std::isfinite(minVertexDistance) ? std::max(0.0f, minVertexDistance) : 0.0f;
    // Distance is taken from the last stored point, not the last frame, so slow movement adds up
    // until it reaches the step.
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= step) _points.push_back({here, now});
}

Bounds TrailRenderer::WorldBounds() const {
    if (_points.empty()) return Bounds(GetTransform()->Position(), Vector3());
    Bounds b(_points.front().position, Vector3());
    for (const Point& p : _points) b.Encapsulate(p.position);
    // Width changes linearly along the trail, so the wider end covers every point between.
    const float w = std::max(WidthAt(0.0f), WidthAt(1.0f));
    b.Expand(w);
    return b;
}

}  // namespace Engine
