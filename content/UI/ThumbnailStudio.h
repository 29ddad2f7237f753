#pragma once

#include "engine/Objects/Component.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Content {

// Draws the menu cards' pictures once, at start-up, where a window draws pixels (headless there is
// nothing to draw): each vehicle from its template, three-quarters from the front, and each race's
// road in its place's colours from its start point. What it stands up for a picture is gone before
// the next one, and before the first menu scene arrives.
class ThumbnailStudio : public Engine::Component {
public:
    void Start() override;

    int DrawnCount() const { return _drawn; }

private:
    void DrawVehicles(Engine::Camera& camera, Engine::Transform* stage);
    void DrawRaces(Engine::Camera& camera, Engine::Transform* stage);

    int _drawn = 0;  // run time: pictures drawn
};

}  // namespace Content
