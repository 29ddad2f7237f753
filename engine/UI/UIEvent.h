#pragma once

#include <vector>

#include "engine/Core/Delegate.h"
#include "engine/Objects/Lifecycle.h"

namespace Engine {

class Object;

// The listener list of a widget (a button's click, a slider's value change): listeners run in
// the order they were added; the same listener may be added more than once and then runs as
// often; RemoveListener takes out every occurrence of an equal one. A listener bound to a
// destroyed object is skipped and dropped. Each listener is guarded: an exception ends that one
// call, is logged with the widget's name, and the next listener runs. Main thread only.
template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    void AddListener(const Listener& listener) { _listeners.push_back(listener); }
    void RemoveListener(const Listener& listener) {
        std::erase_if(_listeners, [&listener](const Listener& l) { return l == listener; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    // Calls the listeners as they stood when the call began; `owner` names the widget in logs.
    void Invoke(const Object* owner, Args... args) {
        const std::vector<Listener> snapshot = _listeners;
        bool sawDead = false;
        for (const Listener& l : snapshot) {
            if (!l.IsTargetAlive()) {
                sawDead = true;
                continue;
            }
            Lifecycle::Guard(owner, "UI event listener", [&] { l(args...); });
        }
        if (sawDead) std::erase_if(_listeners, [](const Listener& l) { return !l.IsTargetAlive(); });
    }

private:
    std::vector<Listener> _listeners;
};

}  // namespace Engine
