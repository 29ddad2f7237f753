/*
 * Keeps a list of handlers and calls them in order, so that one failing handler does not keep the
 * others from running.
 */
#include "engine/Input/InputActionEvent.h"

#include <exception>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Input/InputAction.h"

namespace Engine {

void InputActionEvent::Add(const Handler& handler) { _handlers.push_back(handler); }

// Searches from the back, and does nothing when the handler is not in the list.
void InputActionEvent::Remove(const Handler& handler) {
    for (size_t i = _handlers.size(); i-- > 0;) {
        if (_handlers[i] == handler) {
            _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void InputActionEvent::Invoke(const InputActionCallbackContext& context, const std::shared_ptr<bool>& alive) const {
    if (_handlers.empty()) return;
    // Handlers may add or remove handlers, or destroy the asset and this event with it. The loop
    // therefore uses only copies, and the action's name is copied too because the action may be
    // gone when an error is logged.
    const std::vector<Handler> snapshot = _handlers;
    const std::string actionName = context.action ? context.action->Name() : std::string();
    for (const Handler& h : snapshot) {
        if (alive && !*alive) return;
        if (!h.IsTargetAlive()) continue;
        try {
            h(context);
        } catch (const std::exception& e) {
            Log::Error("Input callback of action \"" + actionName + "\" failed: " + e.what());
        } catch (...) {
            Log::Error("Input callback of action \"" + actionName + "\" failed");
        }
    }
}

}  // namespace Engine
