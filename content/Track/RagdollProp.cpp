// The ragdoll figure beside the road: it stands as one solid piece until a car's trigger reaches it,
// and then falls apart into jointed limbs that the car throws about.

#include <memory>
#include <string>
#include <vector>

#include "content/Track/TrackPropSettings.h"
#include "content/Track/TrackProps.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterJoint.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "korvanta/Obstacle/RagdollMainModule.h"
#include "korvanta/Obstacle/RagdollSubModule.h"

namespace Content::TrackProps {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

const Color kSuit{1.0f, 0.45f, 0.05f, 1};
const Color kSkin{0.93f, 0.76f, 0.6f, 1};
const Color kBoots{0.12f, 0.12f, 0.14f, 1};

// One limb of a figure of height 1: its box, its centre above the ground, its share of the mass,
// and the limb it hangs from with the joint's place on it (the limb's top or bottom).
struct LimbShape {
    const char* name;
    Vector3 size;       // share of the height
    Vector3 centre;     // share of the height, figure-local, above the ground
    float massShare;    // of the figure's mass
    int parent;         // index of the limb it hangs from, -1 for the pelvis
    bool hangsBelow;    // the joint is at the limb's top (legs, arms) rather than its bottom
    const Color* colour;
};

const LimbShape kLimbs[] = {
    {"Pelvis", {0.2f, 0.1f, 0.12f}, {0, 0.52f, 0}, 0.15f, -1, false, &kSuit},
    {"Chest", {0.22f, 0.2f, 0.13f}, {0, 0.675f, 0}, 0.3f, 0, false, &kSuit},
    {"Head", {0.11f, 0.12f, 0.12f}, {0, 0.85f, 0}, 0.08f, 1, false, &kSkin},
    {"Arm L", {0.065f, 0.34f, 0.065f}, {-0.155f, 0.6f, 0}, 0.075f, 1, true, &kSuit},
    {"Arm R", {0.065f, 0.34f, 0.065f}, {0.155f, 0.6f, 0}, 0.075f, 1, true, &kSuit},
    {"Leg L", {0.085f, 0.46f, 0.085f}, {-0.055f, 0.235f, 0}, 0.16f, 0, true, &kBoots},
    {"Leg R", {0.085f, 0.46f, 0.085f}, {0.055f, 0.235f, 0}, 0.16f, 0, true, &kBoots},
};
constexpr float kLimbGap = 0.01f;     // share of the height between neighbouring limbs
constexpr float kSwing = 40.0f;       // degrees each way a limb swings from its joint
constexpr float kTwist = 25.0f;       // degrees each way a limb twists about its length
constexpr float kReach = 0.8f;        // m the trigger reaches out on each side of the figure

// A limb's joint: held at the place it hangs from, twisting about its length and swinging within limits.
void Hang(SceneObject& limb, Engine::Rigidbody* on, const Vector3& anchor) {
    auto* joint = limb.AddComponent<Engine::CharacterJoint>();
    joint->SetConnectedBody(on);
    joint->SetAnchor(anchor);
    joint->SetAxis(Vector3::up());  // along the limb: the twist
    joint->SetSwingAxis(Vector3::forward());
    joint->SetLowTwistLimit({-kTwist});
    joint->SetHighTwistLimit({kTwist});
    joint->SetSwing1Limit({kSwing});
    joint->SetSwing2Limit({kSwing});
}

}  // namespace

void Ragdoll(const Place& at) {
    const TrackPropSettings::Ragdoll& s = at.settings.ragdoll;
    const float h = s.height;
    auto* o = SceneObject::Create("Ragdoll", at.marker);
    o->SetActive(false);  // its parts wake together, the limbs already joined
    auto* main = o->AddComponent<Korvanta::RagdollMainModule>();
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetMass(s.mass);
    body->SetIsKinematic(true);  // the standing figure does not fall over on its own
    main->mainRigidbody = body;
    auto* standing = o->AddComponent<Engine::BoxCollider>();
    standing->SetSize({0.3f * h, h, 0.15f * h});
    standing->SetCenter({0, 0.5f * h, 0});
    main->mainColliders.emplace_back(standing);
    auto* reach = SceneObject::Create("Ragdoll Trigger", o->GetTransform());
    reach->SetLayer(Engine::Physics::kIgnoreRaycastLayer);
    auto* trigger = reach->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({0.3f * h + 2 * kReach, h, 0.15f * h + 2 * kReach});
    trigger->SetCenter({0, 0.5f * h, 0});

    // The limbs lie side by side under their root, each its own body, joined to the limb it hangs from.
    auto* limbs = SceneObject::Create("Ragdoll Limbs", o->GetTransform());
    std::vector<Engine::Rigidbody*> bodies;
    for (const LimbShape& shape : kLimbs) {
        auto* limb = SceneObject::Create(std::string("Ragdoll ") + shape.name, limbs->GetTransform());
        const Vector3 size = shape.size * h - Vector3{0, kLimbGap * h, 0};
        limb->GetTransform()->SetLocalPosition(shape.centre * h);
        limb->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(size));
        limb->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(shape.name, *shape.colour)});
        auto* limbBody = limb->AddComponent<Engine::Rigidbody>();
        limbBody->SetMass(s.mass * shape.massShare);
        limb->AddComponent<Engine::BoxCollider>()->SetSize(size);
        if (shape.parent >= 0) Hang(*limb, bodies[static_cast<size_t>(shape.parent)], {0, (shape.hangsBelow ? 0.5f : -0.5f) * shape.size.y * h, 0});
        bodies.push_back(limbBody);
    }
    main->ragdollSubModule = limbs->AddComponent<Korvanta::RagdollSubModule>();
    o->SetActive(true);
}

}  // namespace Content::TrackProps
