#include "content/Cameras/SpeedLines.h"

#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Particles/ParticleSystem.h"
#include "korvanta/Obstacle/SpeedLineController.h"

namespace Content {

namespace {

constexpr float kAhead = 22.0f;        // m before the camera the streaks come from
constexpr float kSpeed = 70.0f;        // m/s towards the camera, on top of the car's own speed
constexpr float kLifetime = 0.35f;     // s: they are past the camera by then
constexpr float kSize = 0.07f;         // m
constexpr float kSpread = 14.0f;       // degrees, half-angle of the cone they fan out in
constexpr float kRate = 160.0f;        // streaks per second
const Engine::Color kStreak{0.9f, 0.95f, 1.0f, 0.55f};

}  // namespace

void AddSpeedLines(Engine::SceneObject& camera) {
    auto* lines = Engine::SceneObject::Create("Speed Lines", camera.GetTransform());
    lines->SetActive(false);  // until the nitro burns
    // The emitter's +Z faces the camera, so the streaks fly back past it.
    lines->GetTransform()->SetLocalPositionAndRotation({0, 0, kAhead}, Engine::Quaternion::Euler(0, 180, 0));
    auto* particles = lines->AddComponent<Engine::ParticleSystem>();
    particles->main.loop = true;
    particles->main.duration = 1.0f;
    particles->main.startLifetime = kLifetime;
    particles->main.startSpeed = kSpeed;
    particles->main.startSize = kSize;
    particles->main.startColor = kStreak;
    particles->main.maxParticles = 200;
    particles->emission.rateOverTime = kRate;
    particles->shape.angle = kSpread;
    camera.AddComponent<Korvanta::SpeedLineController>()->particleObject = lines;
}

}  // namespace Content
