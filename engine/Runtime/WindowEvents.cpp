/*
 * Keeps one list of plain function pointers, without nulls or duplicates, and calls them for each
 * event.
 */
#include "engine/Runtime/WindowEvents.h"

#include <algorithm>
#include <vector>

namespace Engine::WindowEvents {

namespace {
std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}
}  // namespace

void AddListener(Listener listener) {
    auto& list = Listeners();
    if (listener && std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void RemoveListener(Listener listener) {
    auto& list = Listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void Dispatch(const SDL_Event& event) {
    // Iterating a copy lets a listener add or remove listeners meanwhile; such changes take effect
    // from the next event.
    const auto snapshot = Listeners();
    for (Listener l : snapshot) l(event);
}

}  // namespace Engine::WindowEvents
