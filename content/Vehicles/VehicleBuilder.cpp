/*
 * Turns a catalogue description into a complete car and registers one template per catalogue id.
 * BuildVehicle runs the helpers in a fixed order: body, panels, wheels, axle beams, aerodynamics,
 * trigger, controller, then the damage, race and sense parts, and the layer last. Some helpers
 * find earlier work by object name, the beams a wheel's view and the controller the COM marker, so
 * both the names and the order matter. ConfigureWheelCollider is shared with the bike and trailer
 * builders, so a change there reaches their wheels too.
 */
#include "content/Vehicles/VehicleBuilder.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "content/PhysicsLayers.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "content/Vehicles/VehicleDamageParts.h"
#include "content/Vehicles/VehicleRaceParts.h"
#include "content/Vehicles/VehicleSenses.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/WheelCollider.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/VehicleComponents/AerodynamicForce.h"
#include "orvik/GamePlay/VehicleComponents/LookAtTransform.h"
#include "orvik/GamePlay/Wheel.h"
#include "orvik/Utils/OtherExtentions.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using MaterialPtr = std::shared_ptr<Engine::Material>;

// The cost grows with the square: 10 cells a side make 100 cells on each face of each panel.
constexpr int kPanelCells = 10;  // grid of each body face, so that dents have vertices to move
constexpr const char* kTemplatePrefix = "Vehicle_";

// One set of materials for one vehicle. Its panels share them, but BuildVehicle makes a new set
// each time, so recolouring one car's paint leaves the others alone.
struct Palette {
    MaterialPtr paint, trim, glass, tyre, rim, headlight, brakeLight;
};

Palette MakePalette(const VehicleDescription& d) {
    auto make = [&](const char* part, Color colour) { return std::make_shared<Engine::Material>(d.id + " " + part, colour); };
    Palette p;
    p.paint = make("paint", d.paint);
    p.trim = make("trim", {0.12f, 0.12f, 0.13f});
    // The alpha of 0.45 goes together with the transparent flag set on the next line.
    p.glass = make("glass", {0.55f, 0.75f, 0.9f, 0.45f});
    p.glass->transparent = true;
    p.tyre = make("tyre", {0.06f, 0.06f, 0.06f});
    p.rim = make("rim", {0.75f, 0.76f, 0.8f});
    p.headlight = make("headlight", {1.0f, 0.97f, 0.85f});
    p.headlight->emissionColor = {1.0f, 0.95f, 0.8f};
    p.brakeLight = make("brake light", {0.8f, 0.05f, 0.05f});
    p.brakeLight->emissionColor = {0.5f, 0.0f, 0.0f};
    return p;
}

// Makes a drawn object without a collider; callers that need one add it to the object returned.
// The position is relative to the parent, which is how the glass stays with its cabin.
SceneObject* Visual(const char* name, Engine::Transform* parent, const Vector3& localPosition,
                    std::shared_ptr<Engine::Mesh> mesh, const MaterialPtr& material) {
    auto* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(localPosition);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
    return o;
}

SceneObject* Panel(const char* name, SceneObject& root, const Vector3& localPosition, const Vector3& size,
                   const MaterialPtr& material) {
    return Visual(name, root.GetTransform(), localPosition, Engine::PrimitiveMeshes::Box(size, kPanelCells), material);
}

float HullTop(const VehicleDescription& d) { return d.hullBottom + d.hullSize.y; }

void AddBody(SceneObject& root, const VehicleDescription& d) {
    auto* rb = root.AddComponent<Engine::Rigidbody>();
    rb->SetMass(d.mass);
    rb->SetDrag(d.drag);
    rb->SetAngularDrag(d.angularDrag);
    auto* hull = root.AddComponent<Engine::BoxCollider>();
    hull->SetSize(d.hullSize);
    hull->SetCenter({0, d.hullBottom + d.hullSize.y * 0.5f, 0});
    // The body takes its centre of mass from this marker when it is made, and the game's vehicle
    // manager moves the marker for free roam. No centre-of-mass setter sits on the body: at its first
    // frame it would put the race's centre back over the free-roam one.
    SceneObject::Create("COM", root.GetTransform())->GetTransform()->SetLocalPosition(d.centerOfMass);
}

// The object's position is where the description wants the air to act, so it is a child of its own
// and not a component on the root.
void AddAerodynamics(SceneObject& root, const VehicleDescription& d) {
    auto* o = SceneObject::Create("Aerodynamics", root.GetTransform());
    o->GetTransform()->SetLocalPosition(d.aerodynamics.position);
    auto* air = o->AddComponent<Orvik::AerodynamicForce>();
    air->MaxForvardForce = d.aerodynamics.maxForwardForce;
    air->MaxUpForce = d.aerodynamics.maxUpForce;
    air->MaxSpeed = d.aerodynamics.maxSpeed;
}

// A solid axle's beam, pivoting in the middle and kept pointing at the right wheel, so that it
// tilts as the wheels move against each other.
void AddAxleBeam(SceneObject& root, const char* name, const AxleDescription& axle, const char* rightWheel, const Palette& p) {
    // The path repeats the names AddWheel gives, such as "Wheel FR/Wheel FR View", so the wheels
    // must exist first. After a rename there the lookup finds nothing and the beam is left out
    // without an error.
    Engine::Transform* target = root.GetTransform()->Find(std::string(rightWheel) + "/" + rightWheel + " View");
    if (!axle.solidAxle || !target) return;
    // For example, a track of 1.5 m and tyres 0.2 m wide leave 1.3 m between the inner tyre faces.
    // The length lies along the box's z axis, the one that is turned towards the target.
    const float length = axle.track - axle.width;  // from tyre to tyre
    auto* beam = Visual(name, root.GetTransform(), {0, 0, axle.z}, Engine::PrimitiveMeshes::Box({0.09f, 0.09f, length}, 2), p.trim);
    beam->AddComponent<Orvik::LookAtTransform>()->TargetTransform = target;
}

// Lays the visible shell around the hull box, mostly from the hull's and cabin's sizes, so a new
// description needs no positions of its own. The body is drawn 2 cm inside the hull on its sides
// and ends. Apart from the cabin, the panels get no collider here.
void AddBodyPanels(SceneObject& root, const VehicleDescription& d, const Palette& p) {
    const Vector3 hull = d.hullSize;
    const float top = HullTop(d), mid = d.hullBottom + hull.y * 0.5f;
    const float front = hull.z * 0.5f, rear = -hull.z * 0.5f;
    Panel("Body", root, {0, mid, 0}, {hull.x - 0.04f, hull.y, hull.z - 0.04f}, p.paint);

    // The cabin stands on the hull's top, and its collider is added to the hull's box so that the
    // roof can be hit too.
    auto* cabin = Panel("Cabin", root, {0, top + d.cabinSize.y * 0.5f, d.cabinZ}, d.cabinSize, p.paint);
    cabin->AddComponent<Engine::BoxCollider>()->SetSize(d.cabinSize);
    // One band of glass around the cabin, a little proud of it on every side: windscreen, side
    // windows and the rear window the following camera looks at.
    Visual("Glass", cabin->GetTransform(), {0, 0.02f, 0},
           Engine::PrimitiveMeshes::Box({d.cabinSize.x + 0.02f, d.cabinSize.y * 0.7f, d.cabinSize.z + 0.02f}, 4), p.glass);

    const float cabinFront = d.cabinZ + d.cabinSize.z * 0.5f, cabinRear = d.cabinZ - d.cabinSize.z * 0.5f;
    // Takes 5 cm off at each end. With the hull's front at 2.0 and the cabin's at 0.6 the hood is
    // 1.3 m long and runs from 0.65 to 1.95.
    const float hoodLength = front - cabinFront - 0.1f, trunkLength = cabinRear - rear - 0.1f;
    // A cabin that reaches close to the hull's end leaves a short or even negative length; at 0.2
    // m or less the panel is left out, so code that looks for a hood or trunk must accept that
    // there is none.
    if (hoodLength > 0.2f)
        Panel("Hood", root, {0, top + 0.025f, cabinFront + 0.05f + hoodLength * 0.5f}, {hull.x * 0.92f, 0.05f, hoodLength}, p.paint);
    if (trunkLength > 0.2f)
        Panel("Trunk", root, {0, top + 0.025f, cabinRear - 0.05f - trunkLength * 0.5f}, {hull.x * 0.9f, 0.05f, trunkLength}, p.paint);

    // Centred 7 cm outside the hull's end and 16 cm deep, so the outer face stands 15 cm beyond
    // the hull.
    const Vector3 bumper{hull.x * 1.02f, 0.26f, 0.16f};
    Panel("Bumper Front", root, {0, d.hullBottom + 0.17f, front + 0.07f}, bumper, p.trim);
    Panel("Bumper Rear", root, {0, d.hullBottom + 0.17f, rear - 0.07f}, bumper, p.trim);

    // Two doors of 46% of the cabin's length, centred a quarter of it ahead of and behind the
    // middle, leave a 4% gap: on a 2 m cabin, 0.92 m doors 8 cm apart.
    const Vector3 door{0.05f, hull.y * 0.85f, d.cabinSize.z * 0.46f};
    const float side = hull.x * 0.5f + 0.025f;
    const float doorFront = d.cabinZ + d.cabinSize.z * 0.25f, doorRear = d.cabinZ - d.cabinSize.z * 0.25f;
    Panel("Door FL", root, {-side, mid, doorFront}, door, p.paint);
    Panel("Door FR", root, {side, mid, doorFront}, door, p.paint);
    Panel("Door RL", root, {-side, mid, doorRear}, door, p.paint);
    Panel("Door RR", root, {side, mid, doorRear}, door, p.paint);

    const Vector3 lamp{0.32f, 0.12f, 0.04f};
    // The lamps' upper edge is 8 cm below the hull's top, since each is 12 cm tall. On a hull 1.8
    // m wide their centres are 0.594 m to either side.
    const float lampY = top - 0.14f, lampX = hull.x * 0.33f;
    Panel("Headlight L", root, {-lampX, lampY, front + 0.02f}, lamp, p.headlight);
    Panel("Headlight R", root, {lampX, lampY, front + 0.02f}, lamp, p.headlight);
    Panel("Brake Light L", root, {-lampX, lampY, rear - 0.02f}, lamp, p.brakeLight);
    Panel("Brake Light R", root, {lampX, lampY, rear - 0.02f}, lamp, p.brakeLight);
}

// Splits the wheel in two: the collider on the object itself and the drawn tyre and rim on a view
// below it. A negative x means the left side, which decides which way the rim is pushed out.
Orvik::Wheel* AddWheel(SceneObject& root, const char* name, float x, const AxleDescription& axle,
                       const VehicleDescription& d, const Palette& p) {
    auto* o = SceneObject::Create(name, root.GetTransform());
    o->GetTransform()->SetLocalPosition({x, 0, axle.z});
    ConfigureWheelCollider(*o->AddComponent<Engine::WheelCollider>(), axle, d);

    auto* view = SceneObject::Create((std::string(name) + " View").c_str(), o->GetTransform());
    auto tyreMesh = Engine::PrimitiveMeshes::Cylinder(axle.radius, axle.width, 20);
    auto* tyre = Visual("Tyre", view->GetTransform(), {}, tyreMesh, p.tyre);
    auto* fallOff = tyre->AddComponent<Engine::MeshCollider>();  // for the wheel that comes off
    fallOff->SetSharedMesh(tyreMesh);
    fallOff->SetConvex(true);
    // Stays off while the wheel is on the car: the WheelCollider carries it then, and a solid tyre
    // touching the ground would work against the suspension.
    fallOff->SetEnabled(false);
    const float rimSide = x < 0 ? -0.012f : 0.012f;
    Visual("Rim", view->GetTransform(), {rimSide, 0, 0}, Engine::PrimitiveMeshes::Cylinder(axle.radius * 0.62f, axle.width + 0.01f, 16), p.rim);

    auto* wheel = o->AddComponent<Orvik::Wheel>();
    // Steering, drive and brakes belong to this component; the collider was given only its size,
    // mass, suspension and friction.
    wheel->SteerPercent = axle.steerPercent;
    wheel->DriveWheel = axle.drive;
    wheel->MaxBrakeTorque = axle.maxBrakeTorque;
    wheel->HandBrakeWheel = axle.handBrake;
    wheel->WheelView = view->GetTransform();
    wheel->AntiRollBar = axle.antiRollBar;
    wheel->BrakeSpeed = d.brakeSpeed;
    return wheel;
}

std::vector<Engine::Ref<Orvik::Wheel>> AddWheels(SceneObject& root, const VehicleDescription& d, const Palette& p) {
    Orvik::Wheel* fl = AddWheel(root, "Wheel FL", -d.front.track * 0.5f, d.front, d, p);
    Orvik::Wheel* fr = AddWheel(root, "Wheel FR", d.front.track * 0.5f, d.front, d, p);
    Orvik::Wheel* rl = AddWheel(root, "Wheel RL", -d.rear.track * 0.5f, d.rear, d, p);
    Orvik::Wheel* rr = AddWheel(root, "Wheel RR", d.rear.track * 0.5f, d.rear, d, p);
    // Each wheel names the other one on its axle, in both directions, so an anti-roll bar compares
    // left with right and never front with rear.
    fl->AntiRollWheel = fr;
    fr->AntiRollWheel = fl;
    rl->AntiRollWheel = rr;
    rr->AntiRollWheel = rl;
    // Front pair before rear, left before right; this is the order in which the controller
    // receives them.
    return {fl, fr, rl, rr};
}

void AddCarTrigger(SceneObject& root, const VehicleDescription& d) {
    auto* o = SceneObject::Create("CarTrigger", root.GetTransform());
    o->SetTag("CarTrigger");
    auto* box = o->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    const float height = d.hullSize.y + d.cabinSize.y;
    box->SetSize({d.hullSize.x + 0.1f, height, d.hullSize.z + 0.3f});
    box->SetCenter({0, d.hullBottom + height * 0.5f, 0});
}

// Where a driver's eyes are, on the left of the cabin a little ahead of its middle: the chase
// camera's first-person view.
Engine::Transform* AddDriverEye(SceneObject& root, const VehicleDescription& d) {
    auto* eye = SceneObject::Create("Driver Eye", root.GetTransform())->GetTransform();
    eye->SetLocalPosition({-d.cabinSize.x * 0.22f, HullTop(d) + d.cabinSize.y * 0.55f, d.cabinZ + d.cabinSize.z * 0.15f});
    return eye;
}

void AddController(SceneObject& root, const VehicleDescription& d, std::vector<Engine::Ref<Orvik::Wheel>> wheels) {
    auto* engine = SceneObject::Create("Engine", root.GetTransform());
    // Mid-height in the hull and 30% of its length ahead of the middle, so on a 4 m hull the
    // engine sits 1.2 m forward.
    engine->GetTransform()->SetLocalPosition({0, d.hullBottom + d.hullSize.y * 0.5f, d.hullSize.z * 0.3f});
    auto* enginePart = engine->AddComponent<Orvik::DamageableObject>();

    auto* car = root.AddComponent<Orvik::CarController>();
    car->VehicleName = d.displayName;
    // Takes over the list, which the caller must not use afterwards.
    car->Wheels = std::move(wheels);
    car->COM = root.GetTransform()->Find("COM");
    car->Engine = d.engine;
    // Both modes start from the same figures; each is a copy, so changing one later does not
    // change the other.
    car->FreeRoamEngine = d.engine;
    car->Gearbox = d.gearbox;
    car->Steer = d.steer;
    car->StartEngineInAwake = true;
    car->EngineDamageableObject = enginePart;
    car->FirstPersonCameraPos = AddDriverEye(root, d);
}

}  // namespace

// The one place where an id becomes a template name: "hatch" gives "Vehicle_hatch". Registration
// and the spawn height both go through it, so they cannot drift apart.
std::string VehicleTemplateKey(const std::string& id) { return kTemplatePrefix + id; }

// Full suspension travel plus the larger wheel radius and 2 cm of clearance: 0.2 + 0.33 + 0.02 =
// 0.55 m. The larger radius keeps both axles above the ground. It takes the full key, prefix
// included; a bare id or an unknown key gets 1 m.
float VehicleSpawnHeight(const std::string& templateKey) {
    for (const VehicleDescription& d : VehicleCatalog())
        if (VehicleTemplateKey(d.id) == templateKey)
            return d.suspensionDistance + std::max(d.front.radius, d.rear.radius) + 0.02f;
    return 1.0f;
}

// Reads only the radius and wheel mass from the axle; suspension and friction come from the
// vehicle and are the same front and rear. Callers with a lighter machine pass a changed copy of
// the description.
void ConfigureWheelCollider(Engine::WheelCollider& collider, const AxleDescription& axle, const VehicleDescription& d) {
    collider.SetRadius(axle.radius);
    collider.SetMass(axle.wheelMass);
    collider.SetSuspensionDistance(d.suspensionDistance);
    collider.SetSuspensionSpring({d.spring, d.damper, d.suspensionTarget});
    collider.SetForwardFriction(d.forwardFriction);
    collider.SetSidewaysFriction(d.sidewaysFriction);
}

void BuildVehicle(SceneObject& root, const VehicleDescription& d) {
    const Palette palette = MakePalette(d);
    AddBody(root, d);
    AddBodyPanels(root, d, palette);
    auto wheels = AddWheels(root, d, palette);
    AddAxleBeam(root, "Front Axle", d.front, "Wheel FR", palette);
    AddAxleBeam(root, "Rear Axle", d.rear, "Wheel RR", palette);
    AddAerodynamics(root, d);
    AddCarTrigger(root, d);
    // The wheels are moved away here, so nothing after this line may use the local list.
    AddController(root, d, std::move(wheels));
    AddDamageParts(root, d);
    AddRaceParts(root, d);
    AddSenses(root, d);
    // Last, so that it covers the objects of every helper above. A part that needs another layer
    // has to be given it after this call.
    Orvik::OtherExtentions::SetLayerRecursively(root, PhysicsLayers::Vehicle);
}

void RegisterVehicleTemplates() {
    // Every vehicle of the list keeps its template, so a bad tuning file fails where the car is
    // spawned, with the reason, instead of reading as an unknown vehicle.
    for (const std::string& id : VehicleIds()) {
        // The id is captured by value, because the builder can run long after this loop has ended.
        // The description is looked up at build time, not now, so registering does not depend on
        // the tuning being readable.
        Engine::Templates::Register(VehicleTemplateKey(id), [id](SceneObject& root) {
            const VehicleDescription* d = FindVehicleDescription(id);
            // The template's way to refuse: the engine logs the reason and keeps nothing of the build.
            if (!d) throw std::runtime_error(VehicleTuningError(id));
            BuildVehicle(root, *d);
        });
    }
}

}  // namespace Content
