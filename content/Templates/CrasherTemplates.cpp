#include "content/Templates/CrasherTemplates.h"

#include <cmath>
#include <memory>

#include "content/Templates/CrasherAim.h"
#include "content/Templates/CrasherLaunch.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Core/Color.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/HingeJoint.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

// Heights in the crasher's space, whose origin is the vehicle's origin on the stand.
constexpr float FloorY = -(GarageHall::StandHeight + GarageHall::VehicleOriginHeight);  // m

constexpr Color Concrete{0.62f, 0.62f, 0.6f};
constexpr Color Iron{0.18f, 0.18f, 0.2f};
constexpr Color Rope{0.55f, 0.42f, 0.25f};
constexpr Color HazardYellow{0.98f, 0.78f, 0.1f};
constexpr Color BarrelRed{0.85f, 0.12f, 0.1f};
constexpr Color VanWhite{0.93f, 0.93f, 0.9f};
constexpr Color VanBlue{0.1f, 0.35f, 0.8f};
constexpr Color Tyre{0.06f, 0.06f, 0.06f};
constexpr Color BallPurple{0.45f, 0.12f, 0.6f};

SceneObject* Piece(const char* name, Engine::Transform* parent, const Vector3& localPosition, const Quaternion& localRotation,
                   std::shared_ptr<Engine::Mesh> mesh, const Color& colour) {
    auto* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetLocalPositionAndRotation(localPosition, localRotation);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(name, colour)});
    return o;
}

Engine::Rigidbody* Body(SceneObject& o, float mass) {
    auto* body = o.AddComponent<Engine::Rigidbody>();
    body->SetMass(mass);
    body->SetAngularDrag(0.05f);
    return body;
}

void Launch(SceneObject& o, const Vector3& velocity, const Vector3& angularVelocity = {}) {
    auto* launch = o.AddComponent<CrasherLaunch>();
    launch->velocity = velocity;
    launch->angularVelocity = angularVelocity;
}

// A slab of concrete hurled down onto the roof from high above, a little askew.
void BuildConcreteBlock(SceneObject& root) {
    const Vector3 size{1.0f, 0.8f, 1.1f};
    auto* block = Piece("Concrete Block", root.GetTransform(), {0.1f, 8.0f, 0.1f}, Quaternion::Euler(6, 25, 4),
                        Engine::PrimitiveMeshes::Box(size), Concrete);
    block->AddComponent<Engine::BoxCollider>()->SetSize(size);
    Body(*block, 1500);
    Piece("Stripe", block->GetTransform(), {0, 0, size.z * 0.5f + 0.005f}, {}, Engine::PrimitiveMeshes::Box({size.x, 0.15f, 0.01f}),
          HazardYellow);
    Launch(*block, {0, -16.0f, 0});
}

// An iron ball on a rope from a hook high above the stand, thrown down from the left so that it
// swings through the vehicle's front door at the bottom of its arc.
void BuildWreckingBall(SceneObject& root) {
    constexpr float radius = 0.6f;    // m
    constexpr float rope = 7.0f;      // m from the hook to the ball's centre
    constexpr float release = 120.0f;  // degrees from hanging straight down
    constexpr float push = 13.0f;     // m/s along the swing at the release
    // The ball's lowest point is 0.9 m above the vehicle's origin, a little ahead of the driver,
    // where the door mirror sits.
    const Vector3 hook{0, 0.9f + rope, 0.6f};
    const float a = release * Engine::Mathf::Deg2Rad;
    const Vector3 start = hook + Vector3{-rope * std::sin(a), -rope * std::cos(a), 0};

    Piece("Hook", root.GetTransform(), hook, {}, Engine::PrimitiveMeshes::Box({0.5f, 0.3f, 0.5f}), HazardYellow);
    auto* ball = Piece("Wrecking Ball", root.GetTransform(), start, {}, Engine::PrimitiveMeshes::Sphere(radius, 20), Iron);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
    Body(*ball, 1800);
    auto* hinge = ball->AddComponent<Engine::HingeJoint>();
    hinge->SetAnchor(hook - start);
    hinge->SetAxis(Vector3::forward());
    // The rope hangs from the ball towards the hook and swings with it.
    const Vector3 up = (hook - start).Normalized();
    const float length = rope - radius;
    Piece("Rope", ball->GetTransform(), up * (radius + length * 0.5f), Quaternion::FromToRotation(Vector3::up(), up),
          Engine::PrimitiveMeshes::Box({0.06f, length, 0.06f}), Rope);
    // Along the swing, towards the bottom of the arc.
    Launch(*ball, Vector3{std::cos(a), -std::sin(a), 0} * push);
}

// A steel drum full of sand, thrown tumbling in from the left at the vehicle's flank. From the
// left, so the shove sends the vehicle against the solid right wall: from the right a small car
// rolled out through the side door and away for the rest of the crash.
void BuildBarrel(SceneObject& root) {
    constexpr float radius = 0.45f, length = 1.0f;  // m
    auto mesh = Engine::PrimitiveMeshes::Cylinder(radius, length, 24);
    // The drum's axis (the mesh's X) turned to lie along the vehicle, so that it rolls across it.
    // A little ahead of the driver, where the door mirror sits.
    auto* barrel = Piece("Barrel", root.GetTransform(), {-8.0f, 0.8f, 0.8f}, Quaternion::Euler(0, 90, 0), mesh, BarrelRed);
    auto* collider = barrel->AddComponent<Engine::MeshCollider>();
    collider->SetSharedMesh(mesh);
    collider->SetConvex(true);
    Body(*barrel, 600);
    for (float x : {-0.25f, 0.25f})
        Piece("Hoop", barrel->GetTransform(), {x, 0, 0}, {}, Engine::PrimitiveMeshes::Cylinder(radius + 0.01f, 0.06f, 24), HazardYellow);
    Launch(*barrel, {20.0f, 2.0f, 0}, {0, 0, -7.0f});
}

// A box van that comes through the hall's side door at speed and rams the vehicle's left side,
// sliding on four slippery balls.
void BuildBoxVan(SceneObject& root) {
    constexpr float wheelRadius = 0.4f;  // m
    const Vector3 body{4.4f, 2.0f, 2.0f};  // m: length along +X (its way), height, width
    const float bodyBottom = FloorY + wheelRadius + 0.25f;
    // Its nose comes at the front door, a corner of it at the door mirror.
    const Vector3 start{GarageHall::SideDoorX - 3.0f, 0, 0.3f};
    auto* van = SceneObject::Create("Box Van", root.GetTransform());
    van->GetTransform()->SetLocalPosition(start);
    Piece("Box", van->GetTransform(), {-0.4f, bodyBottom + body.y * 0.5f, 0}, {}, Engine::PrimitiveMeshes::Box({3.6f, body.y, body.z}),
          VanWhite)
        ->AddComponent<Engine::BoxCollider>()
        ->SetSize({3.6f, body.y, body.z});
    auto* cab = Piece("Cab", van->GetTransform(), {1.8f, bodyBottom + 0.7f, 0}, {}, Engine::PrimitiveMeshes::Box({0.8f, 1.4f, body.z}), VanBlue);
    cab->AddComponent<Engine::BoxCollider>()->SetSize({0.8f, 1.4f, body.z});
    Engine::PhysicMaterial slippery;
    slippery.dynamicFriction = slippery.staticFriction = 0.02f;
    slippery.frictionCombine = Engine::PhysicMaterialCombine::Minimum;
    // The front pair sits well back, so that the van's nose reaches the vehicle before its wheels
    // reach the stand's edge.
    for (float x : {-1.6f, 0.2f}) {
        for (float z : {-0.8f, 0.8f}) {
            auto* wheel = Piece("Wheel", van->GetTransform(), {x, FloorY + wheelRadius, z}, Quaternion::Euler(0, 90, 0),
                                Engine::PrimitiveMeshes::Cylinder(wheelRadius, 0.25f, 16), Tyre);
            auto* sphere = wheel->AddComponent<Engine::SphereCollider>();
            sphere->SetRadius(wheelRadius);
            sphere->SetMaterial(slippery);
        }
    }
    Body(*van, 2500);
    Launch(*van, {24.0f, 0, 0});
}

// A heavy ball lobbed high from behind and to the left, coming down steeply onto the roof.
void BuildHeavyBall(SceneObject& root) {
    constexpr float radius = 0.55f;  // m
    auto* ball = Piece("Heavy Ball", root.GetTransform(), {-3.1f, 11.0f, -2.8f}, {}, Engine::PrimitiveMeshes::Sphere(radius, 20),
                       BallPurple);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
    Body(*ball, 1200);
    // About 0.8 s of flight down onto the middle of a roof 1.2 m above the vehicle's origin.
    Launch(*ball, {4.4f, -8.3f, 3.75f}, {0, 3.0f, 0});
}

}  // namespace

std::vector<std::string> CrasherTemplateKeys() {
    return {ConcreteBlockCrasherKey, WreckingBallCrasherKey, BarrelCrasherKey, BoxVanCrasherKey, HeavyBallCrasherKey};
}

void RegisterCrasherTemplates() {
    const auto aimed = [](void (*build)(SceneObject&)) {
        return [build](SceneObject& root) {
            root.AddComponent<CrasherAim>();
            build(root);
        };
    };
    Engine::Templates::Register(ConcreteBlockCrasherKey, aimed(BuildConcreteBlock));
    Engine::Templates::Register(WreckingBallCrasherKey, aimed(BuildWreckingBall));
    Engine::Templates::Register(BarrelCrasherKey, aimed(BuildBarrel));
    Engine::Templates::Register(BoxVanCrasherKey, aimed(BuildBoxVan));
    Engine::Templates::Register(HeavyBallCrasherKey, aimed(BuildHeavyBall));
}

}  // namespace Content
