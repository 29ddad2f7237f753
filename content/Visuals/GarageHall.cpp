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

    AddSolidBox("Garage Floor", {0, -0.1f, 0}, {24, 0.2f, 24}, Concrete);
    AddSolidBox("Back Wall", {0, 2.0f, 9.0f}, {24, 4.0f, 0.3f}, WallPaint);
    AddSolidBox("Left Wall", {-9.0f, 2.0f, 0}, {0.3f, 4.0f, 18.0f}, WallPaint);
    AddSolidBox("Right Wall", {9.0f, 2.0f, 0}, {0.3f, 4.0f, 18.0f}, WallPaint);

    // The cylinder meshes lie along X; a quarter turn about Z stands them up. The collider is the
    // square the disc sits in, which the wheels never leave.
    const Quaternion upright = Quaternion::Euler(0, 0, 90);
    AddShape("Turntable Rim", Engine::PrimitiveMeshes::Cylinder(3.3f, StandHeight - 0.04f, 48),
             {0, (StandHeight - 0.04f) * 0.5f, 0}, upright, StandStripe);
    auto* disc = AddShape("Turntable", Engine::PrimitiveMeshes::Cylinder(3.0f, StandHeight, 48), {0, StandHeight * 0.5f, 0},
                          upright, StandMetal);
    // Collider axes follow the disc's turned frame: its X is world up.
    MakeSolid(*disc, {StandHeight, 4.2f, 4.2f});
    Engine::SceneObject::Create(VehiclePlaceName)->GetTransform()->SetPosition(StandTop());

    AddLamp({-4, 3.8f, 4});
    AddLamp({4, 3.8f, 4});
    return camera;
}

}  // namespace Content
