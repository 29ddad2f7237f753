#pragma once

#include <functional>
#include <utility>

#include "engine/Core/ResetHooks.h"

namespace Engine {

// Modules with global state (physics world, resources, store, services) register a hook (kept by
// ResetHooks) so a test harness can give every test a fresh engine. Hooks run in registration order
// after the object model has been torn down (every scene object destroyed, with its
// OnDisable/OnDestroy), so a hook may assume no component is alive any more.
inline int RegisterResetHook(std::function<void()> hook) { return ResetHooks::Register(std::move(hook)); }
inline void UnregisterResetHook(int id) { ResetHooks::Unregister(id); }

// Destroys every scene object and routine, resets time, the frame loop's clock and the application
// settings, then runs the registered hooks (the scene manager's closes every scene). Scene and
// template registrations, frame-loop hooks and fixed-step systems are kept (they are module wiring,
// not run state).
void ResetEngine();

}  // namespace Engine
