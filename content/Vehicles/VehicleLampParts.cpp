/*
 * Turns the car's head and brake light panels into working lamps, adds reversing lights and turn
 * signals as new boxes, and places a dashboard with two needles in the cabin. The panels are found
 * by name under the root, so the body has to be built first. Every lamp goes through one helper
 * that sets its unlit, lit and broken materials; head and brake lamps also get a real light source
 * as a child. The lighting component joins the root once the lamps are in place.
 */
#include "content/Vehicles/VehicleLampParts.h"

#include <memory>
#include <string>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Light.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/DashboardInsideCar.h"
#include "orvik/GamePlay/VehicleComponents/GlassShardsType.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"

namespace Content {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using MaterialPtr = std::shared_ptr<Engine::Material>;
using Orvik::CarLightType;

constexpr float kLampHealth = 5.0f;           // health points: a knock at a corner breaks its lamps
constexpr float kHeadlightIntensity = 1.6f;   // emission of a lit head lamp
constexpr float kDialTopSpeed = 70.0f;        // m/s at the end of the speedometer (252 km/h)

struct LampLook {
    MaterialPtr unlit, lit;
};

MaterialPtr Make(const std::string& name, Color colour, Color emission = Color::black()) {
    auto m = std::make_shared<Engine::Material>(name, colour);
    m->emissionColor = emission;
    return m;
}

struct LampMaterials {
    // A lamp pair shares these material objects, so changing one in place changes the look of both
    // sides.
    LampLook head, brake, reverse, turn;
    MaterialPtr broken;
};

LampMaterials MakeLampMaterials(const VehicleDescription& d) {
    LampMaterials m;
    // Unlike the other lit materials, this one has no emission of its own; the strength of a head
    // lamp is given as Intensity in AddLamps.
    m.head = {Make(d.id + " headlight", {0.82f, 0.82f, 0.78f}), Make(d.id + " headlight lit", {1.0f, 0.97f, 0.88f})};
    m.brake = {Make(d.id + " brake light", {0.42f, 0.03f, 0.03f}),
               Make(d.id + " brake light lit", {1.0f, 0.12f, 0.1f}, {1.6f, 0.06f, 0.04f})};
    m.reverse = {Make(d.id + " reversing light", {0.7f, 0.7f, 0.72f}),
                 Make(d.id + " reversing light lit", {1, 1, 1}, {1.3f, 1.3f, 1.3f})};
    m.turn = {Make(d.id + " turn signal", {0.55f, 0.32f, 0.05f}),
              Make(d.id + " turn signal lit", {1.0f, 0.62f, 0.1f}, {1.5f, 0.75f, 0.05f})};
    m.broken = Make(d.id + " broken lamp", {0.13f, 0.13f, 0.14f});
    return m;
}

// The lamp on `o` (the builder's panel or a new one), unlit at first.
Orvik::LightObject* MakeLamp(SceneObject& o, CarLightType type, const LampLook& look, const LampMaterials& m) {
    // Replaces the material the builder gave a panel, and gives a lamp from NewLamp its first one.
    if (auto* renderer = o.GetComponent<Engine::MeshRenderer>()) renderer->SetSharedMaterials({look.unlit});
    auto* lamp = o.AddComponent<Orvik::LightObject>();
    lamp->CarLightType = type;
    lamp->Health = kLampHealth;
    lamp->OnLightMaterial = look.lit;
    lamp->BrokenGlassMaterial = m.broken;
    lamp->SoundShardsType = Orvik::GlassShardsType::Easy;
    return lamp;
}

SceneObject* NewLamp(SceneObject& root, const std::string& name, const Vector3& at, const Vector3& size) {
    auto* o = SceneObject::Create(name, root.GetTransform());
    o->GetTransform()->SetLocalPosition(at);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size, 2));
    // Left without a material: the result has to go through MakeLamp, which sets it.
    o->AddComponent<Engine::MeshRenderer>();
    return o;
}

Engine::Light* LightSource(SceneObject& lamp, const char* name, Engine::LightType type, Color colour, float intensity,
                           float range, const Vector3& direction) {
    auto* o = SceneObject::Create(name, lamp.GetTransform());
    // The direction is in the lamp's own space, and the light sits at the lamp's centre.
    o->GetTransform()->SetLocalRotation(Engine::Quaternion::LookRotation(direction));
    auto* light = o->AddComponent<Engine::Light>();
    light->type = type;
    light->color = colour;
    light->intensity = intensity;
    light->range = range;
    // Matters for the spot beams; a point light shines all round, whatever its angle or rotation.
    light->spotAngle = 70.0f;
    // Starts switched off, to match the unlit material the lamp begins with.
    o->SetActive(false);
    return light;
}

SceneObject* Child(SceneObject& root, const char* name) {
    Engine::Transform* t = root.GetTransform()->Find(name);
    // Null when the car has no such panel; AddLamps then skips that lamp and carries on.
    return t ? t->GetSceneObject() : nullptr;
}

void AddLamps(SceneObject& root, const VehicleDescription& d) {
    const LampMaterials m = MakeLampMaterials(d);
    // Where the builder put the head and brake lamps: 0.32 m wide, 0.14 m below the hull's top.
    const float top = d.hullBottom + d.hullSize.y, lampY = top - 0.14f, lampX = d.hullSize.x * 0.33f;
    // The small lamps are 0.04 m deep, so a centre 0.02 m beyond the hull's end puts their back
    // flush with it: 2.00 to 2.04 m on a 4 m hull.
    const float front = d.hullSize.z * 0.5f + 0.02f, rear = -d.hullSize.z * 0.5f - 0.02f;
    for (const char* name : {"Headlight L", "Headlight R"}) {
        SceneObject* o = Child(root, name);
        if (!o) continue;
        Orvik::LightObject* lamp = MakeLamp(*o, CarLightType::Main, m.head, m);
        lamp->IsSoftSwitch = true;
        lamp->Intensity = kHeadlightIntensity;
        // The beam dips 1 m in 10, about 6 degrees below level.
        lamp->LightGO = LightSource(*o, "Beam", Engine::LightType::Spot, {1.0f, 0.95f, 0.82f}, 2.5f, 35.0f, {0, -0.1f, 1});
    }
    for (const char* name : {"Brake Light L", "Brake Light R"}) {
        SceneObject* o = Child(root, name);
        if (!o) continue;
        MakeLamp(*o, CarLightType::Brake, m.brake, m)->LightGO =
            LightSource(*o, "Glow", Engine::LightType::Point, {1.0f, 0.1f, 0.05f}, 1.5f, 3.0f, {0, 0, -1});
    }
    const Vector3 small{0.11f, 0.1f, 0.04f};
    // Reversing lights sit inside the 0.32 m wide lamps, turn signals outside. On a 1.7 m hull the
    // big lamp spans 0.401 to 0.721 m from the middle, the reversing light 0.266 to 0.376 and the
    // turn signal 0.726 to 0.836, just within the flank at 0.85. A hull narrower than about 1.62 m
    // would let the turn signal stick out.
    const float reverseX = lampX - 0.24f, turnX = lampX + 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        const char* s = side < 0 ? "L" : "R";
        MakeLamp(*NewLamp(root, std::string("Reverse Light ") + s, {side * reverseX, lampY, rear}, small), CarLightType::Reverse,
                 m.reverse, m);
        // Front and rear signals of a side share one type, so the type alone does not tell them
        // apart.
        const CarLightType turn = side < 0 ? CarLightType::TurnLeft : CarLightType::TurnRight;
        // The first letter is the end of the car, the second the side: "Turn Signal RL" is rear
        // left.
        MakeLamp(*NewLamp(root, std::string("Turn Signal F") + s, {side * turnX, lampY, front}, small), turn, m.turn, m);
        MakeLamp(*NewLamp(root, std::string("Turn Signal R") + s, {side * turnX, lampY, rear}, small), turn, m.turn, m);
    }
    root.AddComponent<Orvik::CarLighting>();
}

// Behind the steering wheel, inside the cabin: the needles turn about the car's forward axis.
void AddDashboard(SceneObject& root, const VehicleDescription& d) {
    const float top = d.hullBottom + d.hullSize.y;
    auto* o = SceneObject::Create("Dashboard", root.GetTransform());
    // Left of the middle, 0.3 m behind the cabin's front: the default sizes give (-0.375, 0.77,
    // 0.5).
    o->GetTransform()->SetLocalPosition({-d.cabinSize.x * 0.25f, top + 0.12f, d.cabinZ + d.cabinSize.z * 0.5f - 0.3f});
    auto* dashboard = o->AddComponent<Orvik::DashboardInsideCar>();
    dashboard->MaxSpeed = kDialTopSpeed;
    // A needle is a bare transform whose origin is the pivot, 0.1 m to either side of the
    // dashboard's centre.
    auto needle = [&](const char* name, float x) {
        auto* n = SceneObject::Create(name, o->GetTransform());
        n->GetTransform()->SetLocalPosition({x, 0, 0});
        return n->GetTransform();
    };
    dashboard->SpeedArrow = needle("Speed Needle", -0.1f);
    dashboard->RPMArrow = needle("Rev Needle", 0.1f);
}

}  // namespace

void AddLampParts(SceneObject& root, const VehicleDescription& d) {
    AddLamps(root, d);
    AddDashboard(root, d);
}

}  // namespace Content
