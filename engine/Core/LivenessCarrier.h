#pragma once

#include <atomic>
#include <memory>

#include "engine/Core/Liveness.h"

namespace Engine {

// Base of everything whose end others may watch (every Engine::Object). It lives here, below the
// object model, so that delegates and events can hold their targets weakly without knowing objects.
class LivenessCarrier {
public:
    // False from the moment the owner has been marked destroyed.
    bool IsAlive() const { return _liveness->alive.load(std::memory_order_acquire); }
    const std::shared_ptr<Liveness>& GetLiveness() const { return _liveness; }

protected:
    LivenessCarrier() : _liveness(std::make_shared<Liveness>()) {}
    ~LivenessCarrier() { MarkDestroyed(); }  // whatever derives from it reads dead once it is gone
    LivenessCarrier(const LivenessCarrier&) = delete;
    LivenessCarrier& operator=(const LivenessCarrier&) = delete;

    void MarkDestroyed() { _liveness->alive.store(false, std::memory_order_release); }

private:
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace Engine
