#include "content/Visuals/GarageHall.h"

#include <string>

#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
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
constexpr Color ToolRed{0.78f, 0.12f, 0.10f};
constexpr Color ShelfGrey{0.35f, 0.37f, 0.40f};
constexpr Color Rubber{0.09f, 0.09f, 0.10f};
constexpr Color Wood{0.62f, 0.45f, 0.26f};
constexpr Color DrumBlue{0.12f, 0.32f, 0.70f};
constexpr Color LiftYellow{0.93f, 0.78f, 0.10f};

// The hall's back wall, with the doorway into the workshop (metres).
constexpr float BackWallZ = 9.0f;
constexpr float WallHeight = 4.0f;
constexpr float DoorLeft = -6.6f, DoorRight = -4.0f, DoorHeight = 3.0f;
constexpr float WorkshopBackZ = 15.6f;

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

// A drawn box standing on the floor at (x, z), under `parent`.
void Prop(Engine::SceneObject& parent, const std::string& name, float x, float z, const Vector3& size, const Color& colour,
          float lift = 0.0f) {
    auto* o = SceneVisuals::AddShape(name, Engine::PrimitiveMeshes::Box(size), {x, lift + size.y * 0.5f, z}, {}, colour);
    o->GetTransform()->SetParent(parent.GetTransform());
}

void Cylinder(Engine::SceneObject& parent, const std::string& name, const Vector3& at, float radius, float length,
              const Quaternion& turn, const Color& colour) {
    auto* o = SceneVisuals::AddShape(name, Engine::PrimitiveMeshes::Cylinder(radius, length, 20), at, turn, colour);
    o->GetTransform()->SetParent(parent.GetTransform());
}

// The mechanics' room behind the hall's back wall: the doorway shows a little of it, the walls
// hide the rest from the hall.
void BuildWorkshop() {
    using namespace SceneVisuals;
    const float depth = WorkshopBackZ - BackWallZ;
    const float middleZ = (BackWallZ + WorkshopBackZ) * 0.5f;
    AddSolidBox("Workshop Floor", {0, -0.1f, 13.8f}, {24, 0.2f, 3.6f}, Concrete);
    AddSolidBox("Workshop Back Wall", {0, WallHeight * 0.5f, WorkshopBackZ}, {24, WallHeight, 0.3f}, WallPaint);
    AddSolidBox("Workshop Left Wall", {-12.0f, WallHeight * 0.5f, middleZ}, {0.3f, WallHeight, depth}, WallPaint);
    AddSolidBox("Workshop Right Wall", {12.0f, WallHeight * 0.5f, middleZ}, {0.3f, WallHeight, depth}, WallPaint);

    Engine::SceneObject* room = Engine::SceneObject::Create("Workshop");
    Prop(*room, "Workbench", -8.5f, 14.9f, {3.0f, 0.9f, 0.8f}, Wood);
    Prop(*room, "Vice", -9.4f, 14.9f, {0.3f, 0.25f, 0.3f}, ShelfGrey, 0.9f);
    const float cabinets[] = {-10.9f, -6.2f, -1.5f, 6.0f};
    for (int i = 0; i < 4; ++i)
        Prop(*room, "Tool Cabinet " + std::to_string(i + 1), cabinets[i], 15.1f, {0.8f, 1.4f, 0.6f}, ToolRed);
    const float racks[] = {1.6f, 9.4f};
    for (int r = 0; r < 2; ++r) {
        Prop(*room, "Shelf Rack " + std::to_string(r + 1), racks[r], 15.15f, {2.4f, 2.6f, 0.5f}, ShelfGrey);
        for (int b = 0; b < 3; ++b)
            Prop(*room, "Shelf Box " + std::to_string(r * 3 + b + 1), racks[r] - 0.8f + 0.8f * b, 14.75f,
                 {0.55f, 0.45f, 0.3f}, b % 2 ? Wood : DrumBlue, 0.9f + 0.8f * b);
    }
    // Tyres lie flat in stacks: the cylinder's axis (its X) turned upright.
    const Quaternion flat = Quaternion::Euler(0, 0, 90);
    const float stacks[][2] = {{-3.2f, 12.4f}, {4.5f, 10.6f}, {10.4f, 12.8f}};
    for (int s = 0; s < 3; ++s)
        for (int t = 0; t < 3; ++t)
            Cylinder(*room, "Tyre " + std::to_string(s * 3 + t + 1), {stacks[s][0], 0.13f + 0.26f * t, stacks[s][1]}, 0.34f,
                     0.25f, flat, Rubber);
    for (int d = 0; d < 3; ++d)
        Cylinder(*room, "Oil Drum " + std::to_string(d + 1), {7.4f + 0.65f * d, 0.45f, 14.9f}, 0.3f, 0.9f, flat, DrumBlue);
    // A two-post lift with its arms folded, and crates of parts beside it.
    Prop(*room, "Lift Post Left", -0.6f, 11.6f, {0.3f, 3.0f, 0.3f}, LiftYellow);
    Prop(*room, "Lift Post Right", 3.0f, 11.6f, {0.3f, 3.0f, 0.3f}, LiftYellow);
    Prop(*room, "Lift Beam", 1.2f, 11.6f, {3.9f, 0.25f, 0.3f}, LiftYellow, 2.9f);
    Prop(*room, "Parts Crate 1", -8.2f, 11.2f, {1.0f, 0.7f, 0.8f}, Wood);
    Prop(*room, "Parts Crate 2", -7.9f, 11.3f, {0.7f, 0.5f, 0.6f}, Wood, 0.7f);
}

}  // namespace

Engine::Camera* GarageHall::Build() {
    using namespace SceneVisuals;
    SetSky(DaySky, 40.0f, 250.0f);
    AddSun(SunDirection);
    Engine::Camera* camera = AddMainCamera({-3.2f, 2.3f, -7.2f}, {0, 0.9f, 0}, DaySky);

    // The floor reaches out past the side door, where a crasher van takes its run-up.
    AddSolidBox("Garage Floor", {0, -0.1f, 0}, {32, 0.2f, 24}, Concrete);
    // The back wall in three pieces around the workshop's doorway.
    const float leftWidth = DoorLeft + 12.0f, rightWidth = 12.0f - DoorRight;
    AddSolidBox("Back Wall Left", {-12.0f + leftWidth * 0.5f, WallHeight * 0.5f, BackWallZ}, {leftWidth, WallHeight, 0.3f}, WallPaint);
    AddSolidBox("Back Wall Right", {DoorRight + rightWidth * 0.5f, WallHeight * 0.5f, BackWallZ}, {rightWidth, WallHeight, 0.3f},
                WallPaint);
    AddSolidBox("Back Wall Lintel", {(DoorLeft + DoorRight) * 0.5f, (DoorHeight + WallHeight) * 0.5f, BackWallZ},
                {DoorRight - DoorLeft, WallHeight - DoorHeight, 0.3f}, WallPaint);
    const float doorEdge = SideDoorWidth * 0.5f, wallEnd = 9.0f, segment = wallEnd - doorEdge;
    AddSolidBox("Left Wall Front", {SideDoorX, WallHeight * 0.5f, -(doorEdge + segment * 0.5f)}, {0.3f, WallHeight, segment}, WallPaint);
    AddSolidBox("Left Wall Back", {SideDoorX, WallHeight * 0.5f, doorEdge + segment * 0.5f}, {0.3f, WallHeight, segment}, WallPaint);
    AddSolidBox("Side Door Lintel", {SideDoorX, SideDoorHeight + (WallHeight - SideDoorHeight) * 0.5f, 0},
                {0.3f, WallHeight - SideDoorHeight, SideDoorWidth}, StandStripe);
    AddSolidBox("Right Wall", {9.0f, WallHeight * 0.5f, 0}, {0.3f, WallHeight, 18.0f}, WallPaint);
    BuildWorkshop();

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
