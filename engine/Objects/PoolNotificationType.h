#pragma once

namespace Engine {

// How a pool tells the objects it hands out and takes back.
enum class PoolNotificationType : int {
    None = 0,       // nothing is called
    Interface = 1,  // every IPoolable component of the instance's hierarchy hears OnSpawned/OnDespawned
};

}  // namespace Engine
