#pragma once

#include <string>

#include "engine/Objects/Pool.h"

namespace Korvanta::Helper {

class TemplatePoolExtensions {
public:
    TemplatePoolExtensions() = delete;

    // The pool of a template (an Engine::Templates key), made on first request as a new object
    // "Pool (<template>)" in the active scene, moved into `sceneName` when that names a loaded scene
    // (an empty name leaves it in the active scene; a scene that is not loaded is an error, and the
    // pool stays in the active scene). Every call sets the pool's notification type.
    static Engine::Pool* CreateTemplatePool(const std::string& templateKey, Engine::PoolNotificationType notificationType,
                                            const std::string& sceneName);
};

}  // namespace Korvanta::Helper
