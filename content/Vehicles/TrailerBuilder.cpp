/*
 * Assembles a towable trailer under one root, and fits cars with the ball that pulls it.
 * BuildTrailer keeps the root inactive while it adds the body, bed, drawbar, hitch eye, support
 * leg, wheels and lamps, and hands the finished pieces to the TrailerController last. AddTowBall
 * is the car's half: it places a ball at the same HitchHeight and opens the car's connector mask
 * to the layer that BuildTrailer gives the hitch eye. The two functions must agree on that height
 * and that layer for hitching to work.
 */
#include "content/Vehicles/TrailerBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/TrailerController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "orvik/GamePlay/Wheel.h"
#include "orvik/Utils/OtherExtentions.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kBedBottom = 0.12f;                 // m above the root
constexpr Vector3 kBed{1.9f, 0.35f, 3.0f};          // m: width, height, length
constexpr float kAxleFront = 0.15f, kAxleRear = -0.75f;  // m along the trailer
constexpr float kWheelRadius = 0.3f;                // m
constexpr float kTrack = 1.75f;                     // m between wheel centres
// The leg is 0.55 m tall, so its foot is 0.575 m below the root when free and 0.225 m below it
// when hitched. The second is above the tyres' lowest point, 0.3 m below the wheel centres, so the
// foot clears flat ground.
constexpr float kLegFree = -0.3f, kLegHitched = 0.05f;  // m: the leg's height when free and when hitched

Orvik::Wheel* AddWheel(SceneObject& root, const char* name, float x, float z) {
    // The hatch's suspension and tyres, under a lighter load.
    static const VehicleDescription* hatch = FindVehicleDescription("hatch");
    // A copy, so the changes below stay out of the catalogue's entry, which the cars are built
    // from.
    VehicleDescription d = hatch ? *hatch : VehicleDescription{};
    d.spring = 20000;
    d.damper = 2500;
    AxleDescription axle;
    axle.z = z;
    axle.track = kTrack;
    axle.radius = kWheelRadius;
    axle.width = 0.2f;
    axle.maxBrakeTorque = 900;

    auto* o = SceneObject::Create(name, root.GetTransform());
    o->GetTransform()->SetLocalPosition({x, 0, z});
    ConfigureWheelCollider(*o->AddComponent<Engine::WheelCollider>(), axle, d);
    auto* view = SceneObject::Create((std::string(name) + " View").c_str(), o->GetTransform());
    SceneVisuals::AddChildShape("Tyre", Engine::PrimitiveMeshes::Cylinder(kWheelRadius, 0.2f, 20),
        view->GetTransform(), {}, {0.06f, 0.06f, 0.06f});
    // The rim is 1 cm wider than the tyre and shifted 12 mm outward, left or right by the sign of
    // x. Its outer face therefore stands 17 mm proud of the tyre, while the inner one stays 7 mm
    // inside it.
    SceneVisuals::AddChildShape("Rim", Engine::PrimitiveMeshes::Cylinder(kWheelRadius * 0.6f, 0.21f, 16),
        view->GetTransform(), {x < 0 ? -0.012f : 0.012f, 0, 0}, {0.75f, 0.76f, 0.8f});
    auto* wheel = o->AddComponent<Orvik::Wheel>();
    wheel->MaxBrakeTorque = axle.maxBrakeTorque;
    wheel->WheelView = view->GetTransform();
    wheel->BrakeSpeed = d.brakeSpeed;
    return wheel;
}

// The shape is drawn in the unlit colour from the start; the lit look is a second material, made
// for this lamp alone and left with the LightObject as OnLightMaterial.
void AddLamp(SceneObject& root, const char* name, Orvik::CarLightType type, const Vector3& at, const Color& unlit, const Color& lit) {
    SceneObject* o = SceneVisuals::AddChildShape(name, Engine::PrimitiveMeshes::Box({0.22f, 0.1f, 0.04f}),
        root.GetTransform(), at, unlit);
    auto* lamp = o->AddComponent<Orvik::LightObject>();
    lamp->CarLightType = type;
    auto on = std::make_shared<Engine::Material>(std::string(name) + " lit", lit);
    on->emissionColor = lit;
    lamp->OnLightMaterial = on;
}

void AddLamps(SceneObject& root) {
    // With the present bed this gives y 0.295, z -1.53 and x 0.75: mid-height on the bed, just
    // behind its rear face. The turn lamps sit 0.1 m further out and 0.12 m higher.
    const float y = kBedBottom + kBed.y * 0.5f, z = -kBed.z * 0.5f - 0.03f, x = kBed.x * 0.5f - 0.2f;
    const Color red{0.45f, 0.05f, 0.05f}, redLit{1.0f, 0.1f, 0.05f}, amber{0.5f, 0.3f, 0.05f}, amberLit{1.0f, 0.65f, 0.1f};
    AddLamp(root, "Brake Light L", Orvik::CarLightType::Brake, {-x, y, z}, red, redLit);
    AddLamp(root, "Brake Light R", Orvik::CarLightType::Brake, {x, y, z}, red, redLit);
    AddLamp(root, "Turn Light L", Orvik::CarLightType::TurnLeft, {-x - 0.1f, y + 0.12f, z}, amber, amberLit);
    AddLamp(root, "Turn Light R", Orvik::CarLightType::TurnRight, {x + 0.1f, y + 0.12f, z}, amber, amberLit);
    root.AddComponent<Orvik::CarLighting>();
}

}  // namespace

void BuildTrailer(SceneObject& root) {
    root.SetActive(false);
    Engine::Transform* t = root.GetTransform();
    const float bedMid = kBedBottom + kBed.y * 0.5f;
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(Trailer::Mass);
    body->SetDrag(0.03f);
    body->SetAngularDrag(0.1f);
    auto* hull = root.AddComponent<Engine::BoxCollider>();
    hull->SetSize(kBed);
    hull->SetCenter({0, bedMid, 0});
    auto* com = SceneObject::Create("COM", t);
    // Halfway between the axles, (0.15 - 0.75) / 2 = -0.3 m, so the load is shared evenly between
    // them.
    com->GetTransform()->SetLocalPosition({0, 0.1f, (kAxleFront + kAxleRear) * 0.5f});  // level on its four wheels

    const Color paint{0.95f, 0.62f, 0.12f}, frame{0.2f, 0.2f, 0.22f};
    SceneVisuals::AddChildShape("Bed", Engine::PrimitiveMeshes::Box(kBed, 6), t, {0, bedMid, 0}, paint);
    SceneVisuals::AddChildShape("Rail L", Engine::PrimitiveMeshes::Box({0.08f, 0.3f, kBed.z}),
        t, {-kBed.x * 0.5f + 0.04f, kBedBottom + kBed.y + 0.15f, 0}, frame);
    SceneVisuals::AddChildShape("Rail R", Engine::PrimitiveMeshes::Box({0.08f, 0.3f, kBed.z}),
        t, {kBed.x * 0.5f - 0.04f, kBedBottom + kBed.y + 0.15f, 0}, frame);
    // Bridges the bed's front edge and the hitch eye: 2.4 - 1.5 = 0.9 m long, centred at z 1.95. A
    // HitchAhead of half the bed's length or less would leave no drawbar.
    const float drawbarLength = Trailer::HitchAhead - kBed.z * 0.5f;
    SceneVisuals::AddChildShape("Drawbar", Engine::PrimitiveMeshes::Box({0.12f, 0.1f, drawbarLength}),
        t, {0, Trailer::HitchHeight, kBed.z * 0.5f + drawbarLength * 0.5f}, frame);

    auto* connector = SceneObject::Create("Hitch Eye", t);
    connector->GetTransform()->SetLocalPosition({0, Trailer::HitchHeight, Trailer::HitchAhead});
    auto* reach = connector->AddComponent<Engine::BoxCollider>();
    reach->SetIsTrigger(true);
    // Reaches into the rear of a car whose tow ball stands up to 0.6 m off, and stands tall enough
    // that none of the car's parts there (body, trunk, bumper) leaves it as the suspensions settle:
    // the car forgets the trailer when any of them does.
    reach->SetSize({1.4f, 2.4f, 2.0f});

    auto* leg = SceneVisuals::AddChildShape("Support Leg", Engine::PrimitiveMeshes::Box({0.1f, 0.55f, 0.1f}),
        t, {0, kLegFree, Trailer::HitchAhead - 0.35f}, frame);

    std::vector<Engine::Ref<Orvik::Wheel>> wheels;
    for (float z : {kAxleFront, kAxleRear}) {
        // The names follow the sign of z, which works only while the front axle is ahead of the
        // root and the rear one is not. Moving kAxleFront to zero or behind would name both pairs
        // as rear wheels.
        wheels.emplace_back(AddWheel(root, z > 0 ? "Wheel FL" : "Wheel RL", -kTrack * 0.5f, z));
        wheels.emplace_back(AddWheel(root, z > 0 ? "Wheel FR" : "Wheel RR", kTrack * 0.5f, z));
    }
    AddLamps(root);

    auto* trailer = root.AddComponent<Orvik::TrailerController>();
    trailer->VehicleName = "Trailer";
    trailer->Wheels = std::move(wheels);
    trailer->COM = com->GetTransform();
    trailer->TrailerConnectorPosition = connector->GetTransform();
    trailer->TrailerSupportObject = leg;
    // Read from the leg where it was just placed, so the free position is written in one place
    // only. The hitched one repeats the same z, so the leg moves straight up by 0.35 m.
    trailer->DisconnectedSupportPosition = leg->GetTransform()->LocalPosition();
    trailer->ConnectedSupportPosition = {0, kLegHitched, Trailer::HitchAhead - 0.35f};

    Orvik::OtherExtentions::SetLayerRecursively(root, PhysicsLayers::Vehicle);
    // Must follow the recursive call, which has just put the hitch eye on the vehicle layer with
    // everything else. In the other order cars would not find the eye through their connector
    // mask.
    connector->SetLayer(PhysicsLayers::TrailerConnector);
    root.SetActive(true);
}

// The overhang is a positive distance from the car's root back to the ball; the sign is turned
// here. Call it on a car that is already built, since the ball is set to the vehicle layer on its
// own.
void AddTowBall(Orvik::CarController& car, float rearOverhang) {
    auto* ball = SceneObject::Create("Tow Ball", car.GetTransform());
    ball->GetTransform()->SetLocalPosition({0, Trailer::HitchHeight, -rearOverhang});
    ball->SetLayer(PhysicsLayers::Vehicle);
    car.TrailerConnectorPosition = ball->GetTransform();
    // Adds the connector layer's bit and keeps the layers already in the mask.
    car.TrailerConnectorMask |= 1 << PhysicsLayers::TrailerConnector;
}

}  // namespace Content
