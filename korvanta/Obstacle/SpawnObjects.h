#pragma once

#include <string>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

// Puts copies of its templates into the track from the templates' pools, one chosen at random each
// time: one when it starts, then one every spawnInterval seconds of game time until maxSpawnCount
// more are out. They stand at the spawn point, with no parent.
class SpawnObjects : public Engine::Component {
public:
    // Designer-set.
    std::vector<std::string> objectsToSpawn;  // template keys
    Engine::Ref<Engine::Transform> spawnPoint;
    float spawnInterval = 2.0f;  // s of scaled time between spawns
    int maxSpawnCount = 10;      // spawns after the first one

    // Run-time state.
    int currentSpawnCount = 0;   // spawns after the first one so far
    float nextSpawnTime = 0.0f;  // s until the next spawn

    void Start() override;
    void Update() override;

private:
    void Spawn();
};
