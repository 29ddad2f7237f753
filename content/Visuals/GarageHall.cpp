#include "content/Visuals/GarageHall.h"

#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/PrimitiveMeshes.h"

namespace Content {

namespace {
using Engine::Color;
using Engine::Quaternion;
using Engine::Vector3;

constexpr Color Concrete{0.46f, 0.46f, 0.47f};
constexpr Color WallPaint{0.78f, 0.76f, 0.72f};
constexpr Color StandMetal{0.22f, 0.23f, 0.26f};
constexpr Color StandStripe{0.95f, 0.62f, 0.12f};

void AddLamp(const Vector3& position) {
    auto* o = Engine::SceneObject::Create("Hall Lamp");
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->LookAt(Vector3(0, 0, 0));
    auto* lamp = o->AddComponent<Engine::Light>();
    lamp->type = Engine::LightType::Spot;
    lamp->color = {1.0f, 0.93f, 0.8f};
    lamp->intensity = 0.6f;
    lamp->range = 14.0f;
    lamp->spotAngle = 70.0f;
}
}  // namespace

Engine::Camera* GarageHall::Build() {
    using namespace SceneVisuals;
    SetSky(DaySky, 40.0f, 250.0f);
    AddSun(SunDirection);
    Engine::Camera* camera = AddMainCamera({-3.2f, 2.3f, -7.2f}, {0, 0.9f, 0}, DaySky);

    // The floor reaches out past the side door, where a crasher van takes its run-up.
    AddSolidBox("Garage Floor", {0, -0.1f, 0}, {32, 0.2f, 24}, Concrete);
    AddSolidBox("Back Wall", {0, 2.0f, 9.0f}, {24, 4.0f, 0.3f}, WallPaint);
    const float doorEdge = SideDoorWidth * 0.5f, wallEnd = 9.0f, segment = wallEnd - doorEdge;
    AddSolidBox("Left Wall Front", {SideDoorX, 2.0f, -(doorEdge + segment * 0.5f)}, {0.3f, 4.0f, segment}, WallPaint);
    AddSolidBox("Left Wall Back", {SideDoorX, 2.0f, doorEdge + segment * 0.5f}, {0.3f, 4.0f, segment}, WallPaint);
    AddSolidBox("Side Door Lintel", {SideDoorX, SideDoorHeight + (4.0f - SideDoorHeight) * 0.5f, 0},
                {0.3f, 4.0f - SideDoorHeight, SideDoorWidth}, StandStripe);
    AddSolidBox("Right Wall", {9.0f, 2.0f, 0}, {0.3f, 4.0f, 18.0f}, WallPaint);

    // The cylinder meshes lie along X; a quarter turn about Z stands them up. The disc is solid in
    // its own shape, so a long vehicle's wheels rest on all of it and a crasher meets its edge
    // where it is drawn.
    const Quaternion upright = Quaternion::Euler(0, 0, 90);
    AddShape("Turntable Rim", Engine::PrimitiveMeshes::Cylinder(3.3f, StandHeight - 0.04f, 48),
             {0, (StandHeight - 0.04f) * 0.5f, 0}, upright, StandStripe);
    auto* disc = AddShape("Turntable", Engine::PrimitiveMeshes::Cylinder(3.0f, StandHeight, 48), {0, StandHeight * 0.5f, 0},
                          upright, StandMetal);
    MakeSolidMesh(*disc, Orvik::GroundType::Asphalt);
    Engine::SceneObject::Create(VehiclePlaceName)->GetTransform()->SetPosition(StandTop());

    AddLamp({-4, 3.8f, 4});
    AddLamp({4, 3.8f, 4});
    return camera;
}

}  // namespace Content
