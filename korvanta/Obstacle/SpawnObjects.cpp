/*
 * Runs a countdown that, each time it ends, draws a random template key, gets its pool and places
 * a copy at the spawn point. Start spawns once outside the count, so a maxSpawnCount of 10 allows
 * eleven calls of Spawn.
 */
#include "korvanta/Obstacle/SpawnObjects.h"

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Objects/Pool.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "korvanta/Helper/TemplatePoolExtensions.h"

void SpawnObjects::Start() {
    if (objectsToSpawn.empty())
        Engine::Log::Warning("SpawnObjects \"" + GetSceneObject()->GetName() + "\": no templates to spawn");
    Spawn();
    nextSpawnTime = spawnInterval;
}

void SpawnObjects::Update() {
    nextSpawnTime -= Engine::Time::DeltaTime();
    if (nextSpawnTime > 0.0f || currentSpawnCount >= maxSpawnCount) return;
    Spawn();
    // Counts calls, so one that returned without a copy uses up a spawn too.
    ++currentSpawnCount;
    // Overshoot is not carried over: with a 2 s interval and a timer at -0.1, the next spawn is
    // still a full 2 s away.
    nextSpawnTime = spawnInterval;
}

void SpawnObjects::Spawn() {
    const Engine::Transform* at = spawnPoint.Get();
    if (objectsToSpawn.empty() || !at) return;
    const std::string& key = objectsToSpawn[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(objectsToSpawn.size())))];
    // The pool lives in the spawner's scene, so its copies go when the track does.
    Engine::Pool* pool = Korvanta::Helper::TemplatePoolExtensions::CreateTemplatePool(key, Engine::PoolNotificationType::None,
                                                                                      GetSceneObject()->GetScene().Name());
    if (Engine::SceneObject* copy = pool ? pool->Spawn() : nullptr)
        copy->GetTransform()->SetPositionAndRotation(at->Position(), at->Rotation());
}
