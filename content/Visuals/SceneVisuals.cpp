/*
 * Fills the current render settings and assembles scene objects from engine components: a light, a
 * camera and pieces of scenery. AddShape is the base for coloured pieces; AddChildShape hangs its
 * result under a parent and AddSolidBox passes it on to MakeSolid. AddPainted works by itself, for
 * meshes that carry their own colours, and can be followed by MakeSolidMesh. Both ways of making a
 * piece solid add a collider, the Road layer and a ground entity naming the surface.
 */
#include "content/Visuals/SceneVisuals.h"

#include "content/PhysicsLayers.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Rendering/RenderSettings.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"

namespace Content::SceneVisuals {

// Sets a fixed bluish ambient light whatever the sky's colour is, and leaves the gradient settings
// as they are.
void SetSky(const Engine::Color& sky, float fogStart, float fogEnd) {
    Engine::RenderSettings& s = Engine::RenderSettings::Current();
    s.ambientLight = Engine::Color(0.42f, 0.45f, 0.52f) * 0.9f;
    s.fog = true;
    s.fogColor = sky;
    s.fogStartDistance = fogStart;
    s.fogEndDistance = fogEnd;
}

void SetGradientSky(const Engine::Color& zenith, const Engine::Color& horizon, const Engine::Color& ambient, float fogStart,
                    float fogEnd) {
    // Must come first: it writes its own ambient light, which the line below then replaces with
    // the caller's.
    SetSky(horizon, fogStart, fogEnd);
    Engine::RenderSettings& s = Engine::RenderSettings::Current();
    s.ambientLight = ambient;
    s.skyGradient = true;
    s.skyHorizonColor = horizon;
    s.skyZenithColor = zenith;
}

Engine::SceneObject* AddSun(const Engine::Vector3& direction, float intensity, const Engine::Color& colour) {
    auto* sun = Engine::SceneObject::Create("Sun");
    // The object's forward axis is turned along the light's direction, so its position plays no
    // part for a directional light.
    sun->GetTransform()->SetRotation(Engine::Quaternion::LookRotation(direction.Normalized(), Engine::Vector3::up()));
    auto* light = sun->AddComponent<Engine::Light>();
    light->type = Engine::LightType::Directional;
    light->color = colour;
    light->intensity = intensity;
    light->shadows = true;
    return sun;
}

Engine::Camera* AddMainCamera(const Engine::Vector3& position, const Engine::Vector3& target, const Engine::Color& sky) {
    auto* o = Engine::SceneObject::Create("Main Camera");
    o->SetTag(Engine::Camera::MainCameraTag);
    o->GetTransform()->SetPosition(position);
    // Aiming needs the final position, so it follows SetPosition; moving the camera afterwards
    // would leave it looking past the target.
    o->GetTransform()->LookAt(target);
    auto* camera = o->AddComponent<Engine::Camera>();
    camera->backgroundColor = sky;
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 800.0f;
    return camera;
}

Engine::SceneObject* AddShape(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, const Engine::Vector3& position,
                              const Engine::Quaternion& rotation, const Engine::Color& colour) {
    // Each call makes a new material of its own, so recolouring one piece does not touch another,
    // even where they share a mesh.
    auto* o = Engine::SceneObject::Create(name);
    o->GetTransform()->SetPositionAndRotation(position, rotation);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(name, colour)});
    return o;
}

Engine::SceneObject* AddChildShape(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Transform* parent,
                                   const Engine::Vector3& localPosition, const Engine::Color& colour) {
    // The empty pose is only a start. The local position is set after the parent, so that it is
    // measured from that parent.
    Engine::SceneObject* o = AddShape(name, std::move(mesh), {}, {}, colour);
    o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(localPosition);
    return o;
}

Engine::SceneObject* AddSolidBox(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                                 const Engine::Color& colour, const Engine::Quaternion& rotation) {
    auto* o = AddShape(name, Engine::PrimitiveMeshes::Box(size), position, rotation, colour);
    // The drawn box and the collider take the same size, which keeps what is seen and what is hit
    // in agreement.
    MakeSolid(*o, size);
    return o;
}

Engine::SceneObject* AddPainted(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Engine::Transform* parent) {
    // No pose is set here, because the vertices already carry their places.
    auto* o = Engine::SceneObject::Create(name, parent);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // White, so that the mesh's own colours show as they are.
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(name, Engine::Color::white())});
    return o;
}

void MakeSolidMesh(Engine::SceneObject& o, Orvik::GroundType type) {
    auto* filter = o.GetComponent<Engine::MeshFilter>();
    // Without a mesh filter there is no shape to collide with, so the object is left unchanged: no
    // collider, no layer and no ground type. The mesh must therefore be attached before this is
    // called.
    if (!filter) return;
    o.AddComponent<Engine::MeshCollider>()->SetSharedMesh(filter->SharedMesh());
    o.SetLayer(PhysicsLayers::Road);
    o.AddComponent<Orvik::ObjectGroundEntity>()->GroundType = type;
}

void MakeSolid(Engine::SceneObject& o, const Engine::Vector3& size) {
    // Needs no mesh on the object, only a size. The surface is asphalt in every case; other ground
    // types go through MakeSolidMesh.
    o.AddComponent<Engine::BoxCollider>()->SetSize(size);
    o.SetLayer(PhysicsLayers::Road);
    o.AddComponent<Orvik::ObjectGroundEntity>()->GroundType = Orvik::GroundType::Asphalt;
}

}  // namespace Content::SceneVisuals
