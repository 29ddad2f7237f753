#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Core/Delegate.h"

namespace Engine {

template <class Signature>
class Event;

// Ordered multicast list. The list itself is immutable: Add and Remove build a new one and swap it in
// with a compare-and-swap loop, so they are safe from any thread and never wait for a raise (the
// standard library guards the shared pointer's count with a few-instruction internal spin, so this is
// not strictly lock-free, but no caller ever waits on a handler). A raise
// calls the list as it stood when the raise began. An exception from a handler ends the raise and
// reaches the raiser.
template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Handler = Delegate<R(Args...)>;
    using List = std::vector<Handler>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(const Handler& h) {
        Update([&](const List* cur) -> Change {
            auto next = cur ? std::make_shared<List>(*cur) : std::make_shared<List>();
            next->push_back(h);
            return std::shared_ptr<const List>(std::move(next));
        });
    }

    // Removes the last equal occurrence; a handler that is not in the list leaves it unchanged.
    void Remove(const Handler& h) {
        Update([&](const List* cur) -> Change {
            if (!cur) return std::nullopt;
            for (size_t i = cur->size(); i-- > 0;) {
                if ((*cur)[i] == h) {
                    if (cur->size() == 1) return std::shared_ptr<const List>();
                    auto next = std::make_shared<List>(*cur);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    return std::shared_ptr<const List>(std::move(next));
                }
            }
            return std::nullopt;
        });
    }

    Event& operator+=(const Handler& h) { Add(h); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    // Calls every handler of the current list in order; answers the last called handler's result,
    // or R{} when nothing was called. Handlers bound to destroyed objects are skipped and dropped.
    R Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _slot.load(std::memory_order_acquire);
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            bool sawDead = false;
            for (const Handler& h : *snapshot) {
                if (!h.IsTargetAlive()) { sawDead = true; continue; }
                h(args...);
            }
            if (sawDead) const_cast<Event*>(this)->DropDead();
        } else {
            R result{};
            if (!snapshot) return result;
            bool sawDead = false;
            for (const Handler& h : *snapshot) {
                if (!h.IsTargetAlive()) { sawDead = true; continue; }
                result = h(args...);
            }
            if (sawDead) const_cast<Event*>(this)->DropDead();
            return result;
        }
    }
    R operator()(Args... args) const { return Invoke(args...); }

    size_t Count() const {
        auto s = _slot.load(std::memory_order_acquire);
        return s ? s->size() : 0;
    }
    bool Empty() const { return Count() == 0; }
    bool Contains(const Handler& h) const {
        auto s = _slot.load(std::memory_order_acquire);
        if (!s) return false;
        for (const Handler& x : *s) if (x == h) return true;
        return false;
    }
    void Clear() { _slot.store(nullptr, std::memory_order_release); }

private:
    // The new list (null for empty), or nothing to leave the slot as it is.
    using Change = std::optional<std::shared_ptr<const List>>;

    template <class Build>
    void Update(Build build) {
        std::shared_ptr<const List> cur = _slot.load(std::memory_order_acquire);
        for (;;) {
            Change next = build(cur.get());
            if (!next) return;
            if (_slot.compare_exchange_weak(cur, *next, std::memory_order_acq_rel, std::memory_order_acquire)) return;
        }
    }

    void DropDead() {
        std::shared_ptr<const List> cur = _slot.load(std::memory_order_acquire);
        for (;;) {
            if (!cur) return;
            auto next = std::make_shared<List>();
            for (const Handler& h : *cur) if (h.IsTargetAlive()) next->push_back(h);
            if (next->size() == cur->size()) return;
            std::shared_ptr<const List> n = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            if (_slot.compare_exchange_weak(cur, n, std::memory_order_acq_rel, std::memory_order_acquire)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _slot;
};

}  // namespace Engine
