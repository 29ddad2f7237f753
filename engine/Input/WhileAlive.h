#pragma once

#include <cstddef>
#include <memory>

namespace Engine {

// Calls `step` on each item in turn, stopping as soon as a callback run by a step has destroyed the
// asset that owns the items (its `alive` flag reads false); the items must not be touched then.
template <class Items, class Step>
void ForEachWhileAlive(const Items& items, const std::shared_ptr<bool>& alive, Step step) {
    const std::shared_ptr<bool> keep = alive;
    for (std::size_t i = 0; i < items.size(); ++i) {
        step(*items[i]);
        if (!*keep) return;
    }
}

}  // namespace Engine
