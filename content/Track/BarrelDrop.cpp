// The barrel drop beside the road: a tower with a chute that slopes away from the road, at whose
// top barrels appear one after another and roll off onto the ground.

#include <cmath>

#include "content/Templates/PropTemplates.h"
#include "content/Track/PlaceStyle.h"
#include "content/Track/TrackPropSettings.h"
#include "content/Track/TrackProps.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "korvanta/Obstacle/SpawnObjects.h"

namespace Content::TrackProps {

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

const Color kTimber{0.55f, 0.37f, 0.2f, 1};
const Color kSteel{0.5f, 0.52f, 0.56f, 1};
constexpr float kChuteSlope = 25.0f;   // degrees down, away from the road
constexpr float kChuteWidth = 1.6f;    // m
constexpr float kTowerSize = 1.8f;     // m square

}  // namespace

void BarrelDrop(const Place& at) {
    if (!at.place.hasGround) {
        // Over water the barrels would only sink out of sight: the designer meant a place with ground.
        Engine::Log::Error("Track \"" + at.layout.raceId + "\": a barrel drop at " + std::to_string(at.slot.at) +
                           " m stands over water; left out");
        return;
    }
    const auto& s = at.settings.barrelDrop;
    // The marker faces along the road; the chute leads away from it, on the slot's side.
    const float away = at.slot.offset < 0 ? -90.0f : 90.0f;
    auto* o = SceneObject::Create("Barrel Drop", at.marker);
    o->GetTransform()->SetLocalRotation(Quaternion::Euler(0, away, 0));
    const float ground = at.place.groundTop - at.marker->Position().y;  // m below the marker
    const float top = s.height;

    MeshBuilder tower;
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})
            tower.Box({x * kTowerSize * 0.5f, (top + ground) * 0.5f, z * kTowerSize * 0.5f}, {0.2f, top - ground, 0.2f}, kTimber);
    tower.Box({0, top - 0.1f, 0}, {kTowerSize + 0.2f, 0.2f, kTowerSize + 0.2f}, kSteel);
    SceneVisuals::AddPainted("Barrel Tower", tower.Build("Barrel Tower"), o->GetTransform());

    // The chute from the tower's top down to the ground, away from the road.
    const float drop = top - 0.3f - ground;
    const float length = drop / std::sin(kChuteSlope * Engine::Mathf::Deg2Rad);
    const float run = length * std::cos(kChuteSlope * Engine::Mathf::Deg2Rad);
    auto* chute = SceneObject::Create("Barrel Chute", o->GetTransform());
    chute->GetTransform()->SetLocalPositionAndRotation({0, top - 0.3f - drop * 0.5f, kTowerSize * 0.5f + run * 0.5f},
                                                       Quaternion::Euler(kChuteSlope, 0, 0));
    MeshBuilder plank;
    plank.Box({0, 0, 0}, {kChuteWidth, 0.1f, length}, kTimber);
    for (float x : {-1.0f, 1.0f}) plank.Box({x * kChuteWidth * 0.5f, 0.15f, 0}, {0.08f, 0.3f, length}, kSteel);
    SceneVisuals::AddPainted("Barrel Chute Look", plank.Build("Barrel Chute"), chute->GetTransform());
    chute->AddComponent<Engine::BoxCollider>()->SetSize({kChuteWidth, 0.1f, length});
    for (float x : {-1.0f, 1.0f}) {
        auto* rail = SceneObject::Create("Barrel Chute Rail", chute->GetTransform());
        rail->GetTransform()->SetLocalPosition({x * kChuteWidth * 0.5f, 0.15f, 0});
        rail->AddComponent<Engine::BoxCollider>()->SetSize({0.08f, 0.3f, length});
    }

    // Barrels lie across the chute at its top and roll down it.
    auto* point = SceneObject::Create("Barrel Spawn Point", o->GetTransform());
    point->GetTransform()->SetLocalPosition({0, top + 0.1f, kTowerSize * 0.5f + 0.4f});
    auto* spawner = o->AddComponent<SpawnObjects>();
    spawner->objectsToSpawn = {BarrelTemplateKey};
    spawner->spawnPoint = point->GetTransform();
    spawner->spawnInterval = s.spawnInterval;
    spawner->maxSpawnCount = s.maxSpawnCount;
}

}  // namespace Content::TrackProps
