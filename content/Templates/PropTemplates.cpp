/*
 * Registers a builder that makes the barrel from a rigid body, a capsule collider and a painted
 * mesh, the last two sized from the same constants so that they stay matched.
 */
#include "content/Templates/PropTemplates.h"

#include <memory>

#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/Rigidbody.h"

namespace Content {

namespace {

constexpr float kBarrelRadius = 0.3f;   // m
constexpr float kBarrelLength = 0.9f;   // m
constexpr float kBarrelMass = 30.0f;    // kg

void BuildBarrel(Engine::SceneObject& root) {
    root.AddComponent<Engine::Rigidbody>()->SetMass(kBarrelMass);
    auto* shape = root.AddComponent<Engine::CapsuleCollider>();
    shape->SetDirection(Engine::CapsuleCollider::Direction::X);
    shape->SetRadius(kBarrelRadius);
    shape->SetHeight(kBarrelLength);
    MeshBuilder barrel;
    // The frustums stack along the builder's Y from 0 to 0.9. The turn of -90 about Z lays that
    // onto +X, the capsule's direction, and the shift of -0.45 centres it, so the barrel runs from
    // -0.45 to 0.45.
    barrel.SetPlacement({-kBarrelLength * 0.5f, 0, 0}, Engine::Quaternion::Euler(0, 0, -90));
    const Engine::Color blue{0.12f, 0.35f, 0.75f, 1}, band{0.85f, 0.86f, 0.88f, 1};
    barrel.Frustum({0, 0, 0}, 0.08f, kBarrelRadius, kBarrelRadius, 12, band);
    barrel.Frustum({0, 0.08f, 0}, kBarrelLength - 0.16f, kBarrelRadius * 0.97f, kBarrelRadius * 0.97f, 12, blue);
    barrel.Frustum({0, kBarrelLength - 0.08f, 0}, 0.08f, kBarrelRadius, kBarrelRadius, 12, band);
    SceneVisuals::AddPainted("Barrel Look", barrel.Build("Barrel"), root.GetTransform());
}

}  // namespace

void RegisterPropTemplates() { Engine::Templates::Register(BarrelTemplateKey, BuildBarrel); }

}  // namespace Content
