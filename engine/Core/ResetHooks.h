#pragma once

#include <functional>
#include <vector>

namespace Engine {

// Modules with global state register a hook here so that a test harness can give every test a fresh
// engine (the engine reset in engine/Runtime runs them). It lives in Core so that the lowest floor
// (the shared random stream) can register too. Hooks live for the whole process.
class ResetHooks {
public:
    static int Register(std::function<void()> hook);
    static void Unregister(int id);
    // The hooks in registration order, copied: a hook may register or remove hooks while they run.
    static std::vector<std::function<void()>> Snapshot();
};

}  // namespace Engine
