/*
 * Keeps, for each receiver, the handlers added to the actions' events, because unsubscribing means
 * handing the same handlers back. Receivers are compared only by address, so the entry of a
 * destroyed one can still be found.
 */
#include "korvanta/Input/ActionReceivers.h"

#include <algorithm>

namespace Korvanta {

void ActionReceivers::Subscribe(const void* receiver, const Engine::Object* owner,
                                const std::vector<std::pair<Engine::InputAction*, Call>>& calls) {
    Entry entry;
    entry.receiver = receiver;
    if (owner) entry.liveness = owner->GetLiveness();
    for (const auto& [action, call] : calls) {
        if (!action) continue;
        // One handler goes to all three events, and a copy is stored for Unsubscribe; owner may be
        // null.
        Engine::InputActionEvent::Handler handler(call, owner);
        action->started += handler;
        action->performed += handler;
        action->cancelled += handler;
        entry.handlers.emplace_back(action, handler);
    }
    _entries.push_back(std::move(entry));
}

// Removes the first entry with this address and ignores an unknown one. The actions must still
// exist, as their events are changed here.
void ActionReceivers::Unsubscribe(const void* receiver) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [receiver](const Entry& e) { return e.receiver == receiver; });
    if (it == _entries.end()) return;
    for (auto& [action, handler] : it->handlers) {
        action->started -= handler;
        action->performed -= handler;
        action->cancelled -= handler;
    }
    _entries.erase(it);
}

std::vector<const void*> ActionReceivers::TakeDestroyed() {
    std::vector<const void*> gone;
    for (const Entry& e : _entries)
        if (e.liveness && !e.liveness->alive.load(std::memory_order_acquire)) gone.push_back(e.receiver);
    // A second pass, since Unsubscribe erases from _entries and would invalidate the loop above.
    for (const void* receiver : gone) Unsubscribe(receiver);
    return gone;
}

}  // namespace Korvanta
