#pragma once

#include <utility>

#include "engine/Core/Event.h"

namespace Orvik {

// Every per-object event of the vehicle package is raised through here, so that a list nobody
// subscribed to is simply skipped.
struct ActionExtentions {
    template <class... Params, class... Args>
    static void SafeInvoke(const Engine::Event<void(Params...)>& callback, Args&&... args) {
        callback.Invoke(std::forward<Args>(args)...);
    }
};

}  // namespace Orvik
