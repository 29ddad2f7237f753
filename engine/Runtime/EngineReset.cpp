#include "engine/Runtime/EngineReset.h"

#include <utility>
#include <vector>

#include "engine/Objects/Lifecycle.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Runtime/RoutineScheduler.h"
#include "engine/Scenes/SceneManager.h"

namespace Engine {

namespace {
struct Hooks {
    std::vector<std::pair<int, std::function<void()>>> list;
    int nextId = 1;
};
Hooks& H() {
    static auto* h = new Hooks();
    return *h;
}
}  // namespace

int RegisterResetHook(std::function<void()> hook) {
    Hooks& h = H();
    const int id = h.nextId++;
    h.list.emplace_back(id, std::move(hook));
    return id;
}

void UnregisterResetHook(int id) {
    auto& list = H().list;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == id) {
            list.erase(it);
            return;
        }
    }
}

void ResetEngine() {
    SceneManager::Reset();
    Lifecycle::Reset();
    RoutineScheduler::Clear();
    FrameLoop::ResetClock();
    Application::Reset();
    auto hooks = H().list;  // a hook may register or remove hooks
    for (auto& [id, hook] : hooks) {
        if (hook) Lifecycle::Guard(nullptr, "reset hook", hook);
    }
}

}  // namespace Engine
