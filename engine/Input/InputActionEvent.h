#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Delegate.h"

namespace Engine {

struct InputActionCallbackContext;

// Callbacks of one action phase, in the order added. Each handler is guarded: an exception ends that
// handler only and is logged with the action's name. Main thread only.
class InputActionEvent {
public:
    using Handler = Delegate<void(const InputActionCallbackContext&)>;

    void Add(const Handler& handler);
    // Removes the last equal occurrence.
    void Remove(const Handler& handler);
    InputActionEvent& operator+=(const Handler& handler) { Add(handler); return *this; }
    InputActionEvent& operator-=(const Handler& handler) { Remove(handler); return *this; }
    int Count() const { return static_cast<int>(_handlers.size()); }

    // Calls the handlers as they stood when the call began; stops early once `alive` reads false
    // (a handler disposed the asset that owns this event).
    void Invoke(const InputActionCallbackContext& context, const std::shared_ptr<bool>& alive) const;

private:
    std::vector<Handler> _handlers;
};

}  // namespace Engine
