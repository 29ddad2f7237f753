#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/Core/Liveness.h"
#include "engine/Core/LivenessCarrier.h"

namespace Engine {

// Base of everything the engine can destroy: scene objects, components, data assets.
class Object : public LivenessCarrier {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // IsAlive() (from LivenessCarrier) turns false the moment the engine has destroyed the object,
    // after its OnDestroy.

    // Unique for the process, never reused.
    unsigned long long GetInstanceID() const { return _instanceId; }

private:
    // The engine marks an object dead before it is freed (MarkDestroyed); Refs read null from then on.
    friend class ObjectLifetime;

    std::string _name;
    unsigned long long _instanceId;
};

// A live, non-null object; false for null or destroyed objects.
// Engine-internal: the destroy machinery (scene objects, assets) ends an object's life through this.
class ObjectLifetime {
public:
    static void MarkDestroyed(Object& o) { o.MarkDestroyed(); }
};

inline bool IsAlive(const Object* o) { return o != nullptr && o->IsAlive(); }

}  // namespace Engine
