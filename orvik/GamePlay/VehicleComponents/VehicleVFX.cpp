/*
 * Draws ground particles, skid trails and impact effects for one vehicle. Awake finds the owning
 * VehicleController, hooks its collision and reset actions and gives each wheel an empty trail
 * slot. Update then goes through the wheels: the ground config supplies the particle effect, and
 * sliding decides whether the slot holds a trail. Trails circulate from TakeTrail to a wheel, then
 * through SetTrailAsFree and a wait for the fade to FreeTrail, which returns them to FreeTrails.
 * First hits and scrapes share one timer.
 */
#include "orvik/GamePlay/VehicleComponents/VehicleVFX.h"

#include <algorithm>
#include <string>

#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "engine/Physics/Collision.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/TrailRenderer.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/GroundDetection/GroundConfig.h"
#include "orvik/GamePlay/VehicleController.h"
#include "orvik/GamePlay/VehicleComponents/CollisionEffectRules.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

namespace {

using Engine::Mathf;
using Engine::Vector3;

// A fresh trail with the designer's settings of `model`, under `parent`.
Engine::TrailRenderer* CopyTrail(const Engine::TrailRenderer& model, Engine::Transform* parent) {
    // The copy is a new object that takes over only the name, layer and the settings listed here;
    // any other trail setting stays at its default on the copies.
    Engine::SceneObject* o = Engine::SceneObject::Create(model.GetSceneObject()->GetName(), parent);
    o->SetLayer(model.GetSceneObject()->Layer());
    auto* trail = o->AddComponent<Engine::TrailRenderer>();
    trail->time = model.time;
    trail->startWidth = model.startWidth;
    trail->endWidth = model.endWidth;
    trail->minVertexDistance = model.minVertexDistance;
    trail->startColor = model.startColor;
    trail->endColor = model.endColor;
    trail->emitting = model.emitting;
    trail->castShadows = model.castShadows;
    trail->SetSharedMaterials(model.SharedMaterials());
    return trail;
}

}  // namespace

Engine::Ref<Engine::Transform> VehicleVFX::EffectsHolder;

void VehicleVFX::Awake() {
    if (Engine::TrailRenderer* trail = TrailRef.Get()) trail->GetSceneObject()->SetActive(false);
    Vehicle = VehicleController::OfPart(*this, "VehicleVFX");
    // Without a vehicle nothing is hooked or created, and Update returns at once on the empty
    // Vehicle.
    if (!Vehicle) return;
    VehicleController* vehicle = Vehicle.Get();
    vehicle->BeforeResetVehicleAction.Add({this, &VehicleVFX::ResetTrails});
    vehicle->CollisionAction.Add({this, &VehicleVFX::OnCollision});
    vehicle->CollisionStayAction.Add({this, &VehicleVFX::OnCollisionStay});
    if (!EffectsHolder) EffectsHolder = Engine::SceneObject::Create("Effects Holder")->GetTransform();
    ParentForEffects = Engine::SceneObject::Create("Effects for " + vehicle->GetSceneObject()->GetName(), EffectsHolder.Get())
                           ->GetTransform();
    _random.Seed(GetInstanceID(), 0x7f8);
    _activeTrails.clear();
    // Slots exist only for the wheels listed at this moment; UpdateTrail draws nothing for a wheel
    // that has no slot.
    for (const Engine::Ref<Wheel>& wheel : vehicle->Wheels) _activeTrails.emplace_back(wheel, nullptr);
}

void VehicleVFX::Update() {
    VehicleController* vehicle = Vehicle.Get();
    if (!vehicle) return;
    // One draw per frame, shared by all wheels, so their particles vary in size together from
    // frame to frame.
    const float q = _random.Value();
    const bool visible = vehicle->VehicleIsVisible();
    for (const Engine::Ref<Wheel>& ref : vehicle->Wheels)
        if (Wheel* wheel = ref.Get()) UpdateWheel(*wheel, q, visible);
}

void VehicleVFX::UpdateWheel(Wheel& wheel, float q, bool visible) {
    const bool slipping = wheel.HasForwardSlip() || wheel.HasSideSlip();
    const bool alive = !wheel.IsDead();
    const auto& config = wheel.CurrentGroundConfig();
    if (alive && visible && config) {
        const Engine::Ref<Engine::SceneObject>& effectObject = slipping ? config->SlipParticles : config->IdleParticles;
        if (Engine::SceneObject* o = effectObject.Get())
            if (auto* effect = o->GetComponent<Engine::ParticleSystem>())
                EmitWheelParticle(wheel, *effect, q, config->TemperatureDependent, config->SpeedDependent);
    }
    // Visibility is left out here, unlike for the particles: a skid made off screen is still on
    // the ground when the camera turns to it.
    UpdateTrail(wheel, slipping && alive && !wheel.StopEmitFX && wheel.IsGrounded());
}

void VehicleVFX::EmitWheelParticle(const Wheel& wheel, Engine::ParticleSystem& effect, float q, bool temperatureDependent,
                                   bool speedDependent) {
    const VehicleController& vehicle = *Vehicle.Get();
    const float t = temperatureDependent ? wheel.WheelTemperature : 1.0f;
    float v = 1.0f;
    if (speedDependent) {
        // Turns per minute to rim speed: 2 * PI * radius / 60. At 600 RPM and a radius of 0.3 m
        // that is about 18.8 m/s, so v is about 0.63. Taking the larger of rim and vehicle speed
        // keeps the effect up both for a wheel spinning on the spot and for a locked wheel on a
        // moving car.
        const float surfaceSpeed = wheel.RPM() * Mathf::PI * wheel.Radius() / 30.0f;  // m/s
        v = Mathf::Clamp01(Mathf::Max(surfaceSpeed, vehicle.CurrentSpeed()) / WheelEffectSpeed);
    }
    const float k = q * t * v;
    const Engine::WheelHit& hit = wheel.Hit;
    const Engine::Rigidbody* body = vehicle.RB();
    Engine::ParticleSystem::EmitParams p;
    p.position = Vector3{wheel.Position.x, hit.point.y, wheel.Position.z};
    p.velocity = hit.sidewaysDir * hit.sidewaysSlip - hit.forwardDir * hit.forwardSlip + (body ? body->Velocity() : Vector3::zero());
    // Size has a floor of 1 but lifetime has none: with k = 0.3, a start size of 2 gives 0.6 and
    // is raised to 1, while a lifetime of 2 s drops to 0.6 s.
    p.startSize = Mathf::Max(k * effect.main.startSize, 1.0f);
    p.startLifetime = k * effect.main.startLifetime;
    p.startColor = effect.main.startColor;
    effect.Emit(p, 1);
}

void VehicleVFX::UpdateTrail(Wheel& wheel, bool drawn) {
    auto entry = std::find_if(_activeTrails.begin(), _activeTrails.end(), [&](const auto& e) { return e.first.Get() == &wheel; });
    if (entry == _activeTrails.end()) return;
    Engine::TrailRenderer* trail = entry->second.Get();
    if (!drawn) {
        if (trail) SetTrailAsFree(trail);
        // The slot is emptied at once, while the old trail is still fading, so a new slide starts
        // with another trail.
        entry->second = nullptr;
        return;
    }
    const Engine::Transform* view = wheel.WheelView.Get();
    if (!view) return;
    // The offset runs down the wheel's own up axis: a radius of 0.35 m puts the trail 0.30 m below
    // the view's position, just above the bottom of the tyre.
    const Vector3 anchor = view->Position() + wheel.GetTransform()->Up() * (OffsetHitHeightForTrail - wheel.Radius());
    if (!trail) {
        trail = TakeTrail();
        if (!trail) return;
        trail->GetTransform()->SetPosition(anchor);
        trail->GetSceneObject()->SetActive(true);
        // Cleared after the move, so that a reused trail draws no streak from its last place to
        // this one.
        trail->Clear();
        trail->GetTransform()->SetParent(wheel.GetTransform(), true);
        entry->second = trail;
    } else {
        trail->GetTransform()->SetPosition(anchor);
    }
}

Engine::TrailRenderer* VehicleVFX::TakeTrail() {
    // Oldest first. Entries whose trail has been destroyed meanwhile are dropped on the way; only
    // when none is left is the model copied. Returns null without a model.
    while (!FreeTrails.empty()) {
        Engine::Ref<Engine::TrailRenderer> free = FreeTrails.front();
        FreeTrails.pop_front();
        if (free) return free.Get();
    }
    const Engine::TrailRenderer* model = TrailRef.Get();
    return model ? CopyTrail(*model, ParentForEffects.Get()) : nullptr;
}

// Leaving the wheel's transform first keeps the skid where it was laid while the car drives on.
// The wheel's slot is not touched here, so callers empty it themselves.
void VehicleVFX::SetTrailAsFree(Engine::TrailRenderer* trail) {
    if (!trail) return;
    trail->GetTransform()->SetParent(ParentForEffects.Get(), true);
    // Without an active object no routine can wait out the fade: the trail is freed at once.
    if (!GetSceneObject()->ActiveInHierarchy()) {
        FreeTrail(*trail);
        return;
    }
    StartRoutine(ReleaseTrail(trail));
}

// The reference is taken by value, so it lives in the routine across the wait. It is tested again
// afterwards because the trail can be destroyed while it fades.
Engine::Routine VehicleVFX::ReleaseTrail(Engine::Ref<Engine::TrailRenderer> trail) {
    co_await Engine::WaitForSeconds{trail ? trail->time : 0.0f};
    if (Engine::TrailRenderer* t = trail.Get()) FreeTrail(*t);
}

// Last step of a trail's round: its points are wiped and its object switched off before it can be
// handed out again.
void VehicleVFX::FreeTrail(Engine::TrailRenderer& trail) {
    trail.Clear();
    trail.GetSceneObject()->SetActive(false);
    FreeTrails.emplace_back(&trail);
}

// Runs from BeforeResetVehicleAction, before the vehicle is moved, so no trail is dragged along to
// the new position. The binding is by reference, so the null lands in the slot itself.
void VehicleVFX::ResetTrails() {
    for (auto& [wheel, trail] : _activeTrails) {
        if (trail) SetTrailAsFree(trail.Get());
        trail = nullptr;
    }
}

void VehicleVFX::PlayWithChildren(Engine::ParticleSystem& effect) {
    for (Engine::ParticleSystem* p : effect.GetComponentsInChildren<Engine::ParticleSystem>(true)) p->Play();
}

void VehicleVFX::OnCollision(VehicleController* vehicle, const Engine::Collision& collision) {
    if (!vehicle || !vehicle->VehicleIsVisible()) return;
    const float now = Engine::Time::GameTime();
    if (now - LastCollisionTime < MinTimeBetweenCollisions) return;
    LastCollisionTime = now;
    if (collision.ContactCount() == 0) return;
    const Vector3 rv = collision.RelativeVelocity();
    const float speed = rv.Magnitude();
    const Vector3 direction = speed > 0.00001f ? rv / speed : Vector3::zero();
    // Only the part of the impact along the contact normal counts: 10 m/s at 60 degrees to the
    // normal gives 5, and a pure graze gives nearly 0. A near-zero speed leaves the direction at
    // zero, which avoids a division by zero and gives magnitude 0.
    const float magnitude = speed * Mathf::Abs(Vector3::Dot(direction, collision.GetContact(0).normal));

    // The default stays in use unless a list entry matches the other object's layer and the
    // magnitude. A matching entry without particles shows nothing.
    Engine::ParticleSystem* effect = DefaultCollisionParticles.Get();
    if (const CollissionParticles* c = CollisionEffectRules::Match(CollisionParticlesList, &CollissionParticles::CollisionLayer,
                                                                  CollisionEffectRules::OtherLayer(collision), magnitude))
        effect = c->Particles.Get();
    if (!effect) return;
    for (const Engine::ContactPoint& contact : collision.Contacts()) {
        effect->GetTransform()->SetPosition(contact.point);
        PlayWithChildren(*effect);
    }
}

void VehicleVFX::OnCollisionStay(VehicleController* vehicle, const Engine::Collision& collision) {
    // A scrape goes through the same path as a hit, so lasting contact is held to one effect per
    // MinTimeBetweenCollisions.
    if (!CollisionEffectRules::Scrapes(vehicle, collision)) return;
    OnCollision(vehicle, collision);
}

}  // namespace Orvik
