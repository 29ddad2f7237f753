/*
 * Turns a seated rider into a free physics body when its bike crashes. While enabled it listens to
 * the bike's crash action, and the first crash detaches it and gives it a collider and a rigid
 * body of its own.
 */
#include "content/Vehicles/BikeRider.h"

#include "content/PhysicsLayers.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "orvik/GamePlay/BikeController.h"

namespace Content {

void BikeRider::OnEnable() {
    if (Orvik::BikeController* b = bike.Get()) b->OnCrashAction.Add({this, &BikeRider::ThrowOff});
}

void BikeRider::OnDisable() {
    if (Orvik::BikeController* b = bike.Get()) b->OnCrashAction.Remove({this, &BikeRider::ThrowOff});
}

void BikeRider::ThrowOff() {
    Orvik::BikeController* b = bike.Get();
    // The rider stays subscribed after leaving the bike, so the flag keeps a second crash from
    // adding another collider and body.
    if (_thrown || !b) return;
    _thrown = true;
    // The rider keeps the speed the bike had before the jolt, and flies on over the handlebar.
    const Engine::Vector3 velocity = b->GetTransform()->TransformDirection(b->PrevVelocity);
    Engine::Transform* t = GetTransform();
    t->SetParent(nullptr, true);
    GetSceneObject()->SetLayer(PhysicsLayers::Vehicle);
    t->SetPosition(t->Position() + Engine::Vector3::up() * 0.3f);
    GetSceneObject()->AddComponent<Engine::BoxCollider>()->SetSize({0.45f, 1.2f, 0.35f});
    auto* body = GetSceneObject()->AddComponent<Engine::Rigidbody>();
    body->SetMass(mass);
    body->SetVelocity(velocity + Engine::Vector3::up() * 2.0f);
}

}  // namespace Content
