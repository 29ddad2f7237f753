/*
 * Assembles a rideable bike from primitive shapes, wheel colliders and a controller, all under one
 * root object. BuildBike switches the root off, adds the body, the shapes and the controller,
 * points the controller at the children it has just made, tunes it in Configure and seats the
 * rider, then sets the layers and switches the root on. Engine, gearbox, steering and tyre figures
 * are borrowed from the catalogue's hatch and partly overridden, so retuning the hatch also
 * changes the bike.
 */
#include "content/Vehicles/BikeBuilder.h"

#include <memory>
#include <string>

#include "content/PhysicsLayers.h"
#include "content/Vehicles/BikeRider.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/BikeController.h"
#include "orvik/GamePlay/BikeWheel.h"
#include "orvik/Utils/OtherExtentions.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kWheelRadius = 0.32f;  // m
constexpr float kAxleZ = 0.72f;        // m from the middle to each axle
constexpr Vector3 kFrame{0.32f, 0.42f, 1.25f};  // m
constexpr float kFrameBottom = 0.05f;  // m above the root
constexpr float kComHeight = -0.42f;   // m above the root (the wheel centres)

Engine::Transform* Marker(const char* name, Engine::Transform* parent, const Vector3& at) {
    auto* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    return o->GetTransform();
}

Orvik::BikeWheel* AddWheel(Engine::Transform* parent, const char* name, const Vector3& at, bool front) {
    static const VehicleDescription* hatch = FindVehicleDescription("hatch");
    // Works on a copy, so the bike's own spring and damper never reach the shared catalogue entry.
    // Without a hatch the description's defaults supply the suspension travel, the friction and
    // the brake speed.
    VehicleDescription d = hatch ? *hatch : VehicleDescription{};
    d.spring = 22000;
    d.damper = 2200;
    // ConfigureWheelCollider takes only the radius and the wheel mass from the axle. The brake
    // torque is read back further down, and steering and drive are set straight on the BikeWheel.
    AxleDescription axle;
    axle.z = at.z;
    axle.radius = kWheelRadius;
    axle.wheelMass = 12;
    axle.maxBrakeTorque = front ? 700.0f : 500.0f;

    auto* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(at);
    ConfigureWheelCollider(*o->AddComponent<Engine::WheelCollider>(), axle, d);
    // Tyre and rim hang from a separate view object, handed over as WheelView, so the drawn wheel
    // can be posed without moving the collider's own transform.
    auto* view = SceneObject::Create((std::string(name) + " View").c_str(), o->GetTransform());
    SceneVisuals::AddChildShape("Tyre", Engine::PrimitiveMeshes::Cylinder(kWheelRadius, 0.12f, 24),
        view->GetTransform(), {}, {0.06f, 0.06f, 0.06f});
    SceneVisuals::AddChildShape("Rim", Engine::PrimitiveMeshes::Cylinder(kWheelRadius * 0.7f, 0.13f, 16),
        view->GetTransform(), {}, {0.8f, 0.8f, 0.85f});
    auto* wheel = o->AddComponent<Orvik::BikeWheel>();
    wheel->SteerPercent = front ? 1.0f : 0.0f;
    wheel->DriveWheel = !front;
    wheel->MaxBrakeTorque = axle.maxBrakeTorque;
    wheel->WheelView = view->GetTransform();
    wheel->BrakeSpeed = d.brakeSpeed;
    return wheel;
}

void AddRider(SceneObject& root, Orvik::BikeController& bike) {
    const Color suit{0.15f, 0.35f, 0.85f}, helmet{0.95f, 0.95f, 0.95f};
    // The frame's top is at 0.05 + 0.42 = 0.47 m, so the rider's centre is at 0.92 m and the
    // underside of the 0.7 m box at 0.57 m, exactly on top of the 0.1 m thick seat.
    SceneObject* rider = SceneVisuals::AddChildShape("Rider", Engine::PrimitiveMeshes::Box({0.42f, 0.7f, 0.3f}),
        root.GetTransform(), {0, kFrameBottom + kFrame.y + 0.45f, -0.2f}, suit);
    SceneVisuals::AddChildShape("Helmet", Engine::PrimitiveMeshes::Box({0.28f, 0.28f, 0.3f}),
        rider->GetTransform(), {0, 0.5f, 0.05f}, helmet);
    // The root is still inactive here, so the reference is in place before the rider is enabled
    // and subscribes to the crash through it.
    rider->AddComponent<BikeRider>()->bike = &bike;
}

void Configure(Orvik::BikeController& bike) {
    // The hatch's engine and gearbox at a third of its torque: brisk for a bike of a quarter of the mass.
    if (const VehicleDescription* hatch = FindVehicleDescription("hatch")) {
        bike.Engine = hatch->engine;
        bike.Gearbox = hatch->gearbox;
        bike.Steer = hatch->steer;
    }
    // Scaled before the copy on the next line, so both engines get the reduced torque: 200 would
    // become 70 in each. Without a hatch the controller's own default torque is scaled instead.
    bike.Engine.MaxMotorTorque *= 0.35f;
    bike.FreeRoamEngine = bike.Engine;
    bike.Steer.MaxSteerAngle = 22;
    bike.StartEngineInAwake = true;
    // A straight line from 0 to 40 degrees over 0 to 20 m/s: at 10 m/s the lean is 20 degrees.
    bike.Bike.SpeedRollAngle = Engine::AnimationCurve::Linear(0, 0, 20, 40);    // degrees of lean over m/s
    bike.Bike.RollAngualrLimit = Engine::AnimationCurve::Linear(0, 0, 30, 3);  // rad/s over degrees of error
}

}  // namespace

void BuildBike(SceneObject& root) {
    // Keeps the components asleep until their references and tuning are set; the matching call at
    // the end wakes the finished bike.
    root.SetActive(false);
    Engine::Transform* t = root.GetTransform();
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Bike::Mass);
    body->SetDrag(0.03f);
    body->SetAngularDrag(0.1f);
    auto* frame = root.AddComponent<Engine::BoxCollider>();
    frame->SetSize(kFrame);
    frame->SetCenter({0, kFrameBottom + kFrame.y * 0.5f, 0});

    const Color paint{0.85f, 0.1f, 0.15f}, metal{0.3f, 0.3f, 0.33f};
    SceneVisuals::AddChildShape("Frame", Engine::PrimitiveMeshes::Box(kFrame, 4),
        t, {0, kFrameBottom + kFrame.y * 0.5f, 0}, paint);
    SceneVisuals::AddChildShape("Tank", Engine::PrimitiveMeshes::Box({0.3f, 0.16f, 0.45f}),
        t, {0, kFrameBottom + kFrame.y + 0.08f, 0.25f}, paint);
    SceneVisuals::AddChildShape("Seat", Engine::PrimitiveMeshes::Box({0.26f, 0.1f, 0.55f}),
        t, {0, kFrameBottom + kFrame.y + 0.05f, -0.3f}, {0.1f, 0.1f, 0.1f});

    SceneObject* fork = SceneVisuals::AddChildShape("Front Fork", Engine::PrimitiveMeshes::Box({0.2f, 0.7f, 0.06f}),
        t, {0, 0.35f, kAxleZ}, metal);
    SceneObject* handlebar =
        SceneVisuals::AddChildShape("Handlebar", Engine::PrimitiveMeshes::Box({0.7f, 0.05f, 0.05f}),
            t, {0, kFrameBottom + kFrame.y + 0.25f, kAxleZ - 0.15f}, metal);
    // As long as the distance to the axle and centred halfway along it, so it runs from the bike's
    // middle (z 0) to the rear axle (z -0.72).
    SceneObject* rearFork = SceneVisuals::AddChildShape("Rear Fork", Engine::PrimitiveMeshes::Box({0.22f, 0.06f, kAxleZ}),
        t, {0, 0.1f, -kAxleZ * 0.5f}, metal);

    auto* bike = root.AddComponent<Orvik::BikeController>();
    bike->VehicleName = "Bike";
    // The centre of mass sits nearly at the tyres' contact: the tyres' side force in a turn then has
    // almost no arm to roll the light, narrow body over, and the lean control keeps the say.
    bike->COM = Marker("COM", t, {0, kComHeight, 0});
    bike->FrontComPosition = Marker("Front COM", t, {0, kComHeight, 0.45f});
    bike->RearComPosition = Marker("Rear COM", t, {0, kComHeight, -0.45f});
    bike->Wheels.emplace_back(AddWheel(t, "Wheel Front", {0, 0, kAxleZ}, true));
    bike->Wheels.emplace_back(AddWheel(t, "Wheel Rear", {0, 0, -kAxleZ}, false));
    bike->Handlebar = handlebar->GetTransform();
    bike->FrontFork = fork->GetTransform();
    bike->RearFork = rearFork->GetTransform();
    Configure(*bike);
    AddRider(root, *bike);

    // Comes after the last child is added, because the layer only reaches objects that already
    // hang under the root.
    Orvik::OtherExtentions::SetLayerRecursively(root, PhysicsLayers::Vehicle);
    root.SetActive(true);
}

}  // namespace Content
