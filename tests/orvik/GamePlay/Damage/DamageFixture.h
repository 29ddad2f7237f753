#pragma once

// A small vehicle for the damage model fed by hand: a 1000 kg body without gravity, a deformable
// 2 x 1 x 4 m body mesh centred on the root (so the centre is the origin and the front face is at
// z = +2), and helpers for parts and collision records.

#include <memory>
#include <string>

#include "engine/Core/AnimationCurve.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/Damage/CollisionRecord.h"
#include "orvik/GamePlay/Damage/DetachableObject.h"
#include "orvik/GamePlay/Damage/PartJoint.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace DamageTest {

using Engine::Vector3;

constexpr float kBodyMass = 1000.0f;  // kg
constexpr float kFront = 2.0f;        // m, z of the body mesh's front face

struct Rig {
    Engine::SceneObject* root = nullptr;
    Engine::Rigidbody* body = nullptr;
    Orvik::VehicleDamageController* damage = nullptr;

    // Call before Start (the first step) so the controller finds it.
    Engine::SceneObject* AddMesh(const std::string& name, const Vector3& localPosition,
                                 std::shared_ptr<Engine::Mesh> mesh) const {
        auto* o = Engine::SceneObject::Create(name, root->GetTransform());
        o->GetTransform()->SetLocalPosition(localPosition);
        o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        return o;
    }
    Engine::MeshCollider* AddMeshCollider(const std::string& name, const Vector3& localPosition,
                                          std::shared_ptr<Engine::Mesh> mesh) const {
        auto* o = Engine::SceneObject::Create(name, root->GetTransform());
        o->GetTransform()->SetLocalPosition(localPosition);
        auto* c = o->AddComponent<Engine::MeshCollider>();
        c->SetConvex(true);
        c->SetSharedMesh(std::move(mesh));
        return c;
    }
    template <class T>
    T* AddPart(const std::string& name, const Vector3& localPosition) const {
        auto* o = Engine::SceneObject::Create(name, root->GetTransform());
        o->GetTransform()->SetLocalPosition(localPosition);
        return o->AddComponent<T>();
    }
};

// Falloff 1 at the hit down to 0 at the radius, linear in d²/r².
inline std::shared_ptr<Engine::AnimationCurve> LinearFalloff() {
    return std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::Linear(0, 1, 1, 0));
}

// withBodyMesh false leaves the vehicle without any deformable mesh.
inline Rig BuildRig(bool withBodyMesh = true) {
    Rig rig;
    rig.root = Engine::SceneObject::Create("Car");
    rig.root->AddComponent<Engine::BoxCollider>()->SetSize({2, 1, 4});
    rig.body = rig.root->AddComponent<Engine::Rigidbody>();
    rig.body->SetMass(kBodyMass);
    rig.body->SetUseGravity(false);
    rig.damage = rig.root->AddComponent<Orvik::VehicleDamageController>();
    rig.damage->DamageDistanceCurve = LinearFalloff();
    rig.damage->UseNoise = false;
    rig.damage->SmoothMeshRestore = false;
    if (withBodyMesh) rig.AddMesh("Body", {}, Engine::PrimitiveMeshes::Box({2, 1, 4}, 10));
    return rig;
}

// A collision seen from the vehicle: `contacts` contact points spread 0.1 m apart along x around
// `point`, all with the same normal (pointing into the vehicle).
inline Orvik::CollisionRecord Record(const Vector3& point, const Vector3& normal, const Vector3& relativeVelocity,
                                     int contacts = 1, const Vector3& impulse = {}) {
    Orvik::CollisionRecord r;
    for (int i = 0; i < contacts; ++i) r.contacts.push_back({point + Vector3{0.1f * static_cast<float>(i), 0, 0}, normal});
    r.relativeVelocity = relativeVelocity;
    r.impulse = impulse;
    return r;
}

// Straight into the front face centre at `speed` m/s.
inline Orvik::CollisionRecord HeadOn(float speed, int contacts = 1) {
    return Record({0, 0, kFront}, {0, 0, -1}, {0, 0, -speed}, contacts);
}

// A hood-like hinge along x at the panel's rear edge, opening upwards.
inline Orvik::PartJoint RearEdgeHinge() {
    Orvik::PartJoint j;
    j.hingeAnchor = {0, 0, -0.5f};
    j.hingeAxis = {1, 0, 0};
    j.useLimits = true;
    j.minLimit = -60;
    j.maxLimit = 0;
    return j;
}

// A 1 x 0.05 x 1 m panel with a box collider on the rig's front top.
inline Orvik::DetachableObject* AddPanel(const Rig& rig, const Vector3& at = {0, 0.55f, 1.4f}) {
    auto* panel = rig.AddMesh("Hood", at, Engine::PrimitiveMeshes::Box({1, 0.05f, 1}, 4));
    panel->AddComponent<Engine::BoxCollider>()->SetSize({1, 0.05f, 1});
    auto* d = panel->AddComponent<Orvik::DetachableObject>();
    d->Mass = 5;
    d->Joints = {RearEdgeHinge()};
    return d;
}

}  // namespace DamageTest
