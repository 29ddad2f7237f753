/*
 * Keeps the one settings object, built on first use, and puts its defaults back through a
 * registered reset hook.
 */
#include "engine/Rendering/RenderSettings.h"

#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
const int g_resetHook = RegisterResetHook([] { RenderSettings::Reset(); });
}

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

}  // namespace Engine
