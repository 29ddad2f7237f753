#pragma once

namespace Engine {

// Implemented by components that reset themselves when their pooled object is reused.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

}  // namespace Engine
