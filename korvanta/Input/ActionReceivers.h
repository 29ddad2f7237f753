#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Input/InputAction.h"
#include "engine/Objects/Object.h"

namespace Korvanta {

// The action callbacks subscribed for each receiver of one action map, so they can be unsubscribed
// again without touching the receiver. A receiver that is an engine object is held weakly: once it
// is destroyed its callbacks are skipped and its registration counts as gone.
class ActionReceivers {
public:
    using Context = Engine::InputActionCallbackContext;
    using Call = std::function<void(const Context&)>;

    // Subscribes each call to its action's started, performed and cancelled callbacks, in order.
    void Subscribe(const void* receiver, const Engine::Object* owner,
                   const std::vector<std::pair<Engine::InputAction*, Call>>& calls);
    void Unsubscribe(const void* receiver);
    // Receivers whose object has been destroyed: their keys, for the typed view to drop from its list.
    std::vector<const void*> TakeDestroyed();
    // Forgets every subscription without touching the actions (their asset is gone).
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        const void* receiver = nullptr;
        std::shared_ptr<Engine::Liveness> liveness;  // null for a receiver that is no engine object
        std::vector<std::pair<Engine::InputAction*, Engine::InputActionEvent::Handler>> handlers;
    };
    std::vector<Entry> _entries;
};

}  // namespace Korvanta
