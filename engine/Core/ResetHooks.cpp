/*
 * Keeps one process-wide list of callbacks, each under an integer id, with every access made under
 * a single mutex. Snapshot copies the callbacks so they can run after the lock is released; a hook
 * unregistered after that copy is still in it.
 */
#include "engine/Core/ResetHooks.h"

#include <mutex>
#include <utility>

namespace Engine {

namespace {
struct Hooks {
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void()>>> list;
    // Ids count up and are not reused after removal.
    int nextId = 1;
};
// Never freed: hooks registered by static initialisers may be removed during static destruction.
Hooks& H() {
    static auto* h = new Hooks();
    return *h;
}
}  // namespace

int ResetHooks::Register(std::function<void()> hook) {
    Hooks& h = H();
    std::lock_guard lock(h.mutex);
    const int id = h.nextId++;
    h.list.emplace_back(id, std::move(hook));
    return id;
}

void ResetHooks::Unregister(int id) {
    Hooks& h = H();
    std::lock_guard lock(h.mutex);
    // An unknown id changes nothing.
    for (auto it = h.list.begin(); it != h.list.end(); ++it) {
        if (it->first == id) {
            h.list.erase(it);
            return;
        }
    }
}

std::vector<std::function<void()>> ResetHooks::Snapshot() {
    Hooks& h = H();
    std::lock_guard lock(h.mutex);
    std::vector<std::function<void()>> hooks;
    hooks.reserve(h.list.size());
    for (const auto& entry : h.list) hooks.push_back(entry.second);
    return hooks;
}

}  // namespace Engine
