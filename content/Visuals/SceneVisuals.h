#pragma once

#include <memory>
#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Engine {
class Camera;
class Mesh;
class SceneObject;
class Transform;
}

namespace Content {

// The look shared by the scenes: sky, sun, the main camera and solid pieces of scenery.
namespace SceneVisuals {

inline constexpr Engine::Color DaySky{0.52f, 0.70f, 0.92f, 1};
// The afternoon sun, from behind the left shoulder of a camera looking along +Z (the way it shines:
// right, down and away from the camera): the vehicle's back and left side, which the camera sees,
// are lit, and its shadow falls forwards and to the right, on the ground in view.
inline constexpr Engine::Vector3 SunDirection{0.6f, -1.0f, 0.45f};

// Ambient light and distance fog in the sky's colour, so the horizon melts into it.
void SetSky(const Engine::Color& sky, float fogStart, float fogEnd);
// A sky blending from `horizon` to `zenith` overhead, with fog in the horizon's colour.
void SetGradientSky(const Engine::Color& zenith, const Engine::Color& horizon, const Engine::Color& ambient, float fogStart,
                    float fogEnd);
// A directional light casting the shadow map, shining along `direction`.
Engine::SceneObject* AddSun(const Engine::Vector3& direction, float intensity = 1.0f,
                            const Engine::Color& colour = {1.0f, 0.96f, 0.88f, 1});
// A camera tagged "MainCamera" at `position` looking at `target`, cleared to the sky.
Engine::Camera* AddMainCamera(const Engine::Vector3& position, const Engine::Vector3& target, const Engine::Color& sky);
// A drawn piece of scenery with a box collider of `size` on the drivable-ground layer.
Engine::SceneObject* AddSolidBox(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                                 const Engine::Color& colour, const Engine::Quaternion& rotation = {});
// Makes `o` solid drivable ground: a box collider of `size` centred on it.
void MakeSolid(Engine::SceneObject& o, const Engine::Vector3& size);
// A drawn piece with no collider.
Engine::SceneObject* AddShape(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, const Engine::Vector3& position,
                              const Engine::Quaternion& rotation, const Engine::Color& colour);

// A drawn piece with no collider under `parent`, at `localPosition`, unrotated.
Engine::SceneObject* AddChildShape(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Transform* parent,
                                   const Engine::Vector3& localPosition, const Engine::Color& colour);

// A drawn piece whose colours are its mesh's own (vertex colours), under `parent`, its mesh in
// world coordinates.
Engine::SceneObject* AddPainted(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Transform* parent);
// Makes `o` solid ground of `type` shaped by the triangles of its own mesh.
void MakeSolidMesh(Engine::SceneObject& o, Orvik::GroundType type);

}  // namespace SceneVisuals
}  // namespace Content
