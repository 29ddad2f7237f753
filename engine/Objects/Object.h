#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

// Shared between an object and every Ref/Delegate that points at it. It outlives the object, so a
// holder can always ask whether the object is still there.
struct Liveness {
    std::atomic<bool> alive{true};
};

// Base of everything the engine can destroy: scene objects, components, data assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // False from the moment the engine has destroyed the object (after its OnDestroy).
    bool IsAlive() const { return _liveness->alive.load(std::memory_order_acquire); }
    const std::shared_ptr<Liveness>& GetLiveness() const { return _liveness; }
    // Unique for the process, never reused.
    unsigned long long GetInstanceID() const { return _instanceId; }

protected:
    // The engine marks an object dead before it is freed; Refs read null from then on.
    void MarkDestroyed() { _liveness->alive.store(false, std::memory_order_release); }
    friend class ObjectLifetime;

private:
    std::string _name;
    std::shared_ptr<Liveness> _liveness;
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
