#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Core/Liveness.h"
#include "engine/Core/LivenessCarrier.h"

namespace Engine {

template <class Signature>
class Delegate;

// A callable with an identity, so that a handler can be removed with an equal delegate.
// Made from a free function, from an object and one of its member functions, or from any callable
// (which then compares equal only to its own copies). Bound to an Engine::Object (any
// LivenessCarrier) it holds the object weakly: IsTargetAlive() turns false when the object is
// destroyed, and events drop such handlers.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    Delegate(R (*fn)(Args...)) : _call(fn), _kind(Kind::Free) {
        std::memcpy(_method.data(), &fn, sizeof(fn));
    }

    template <class T>
    Delegate(T* target, R (T::*method)(Args...)) : _kind(Kind::Member), _target(target) {
        static_assert(sizeof(method) <= sizeof(_method), "member pointer too large");
        std::memcpy(_method.data(), &method, sizeof(method));
        _call = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<LivenessCarrier, T>) {
            if (target) _liveness = static_cast<const LivenessCarrier*>(target)->GetLiveness();
        }
    }

    template <class T>
    Delegate(const T* target, R (T::*method)(Args...) const) : _kind(Kind::Member), _target(target) {
        static_assert(sizeof(method) <= sizeof(_method), "member pointer too large");
        std::memcpy(_method.data(), &method, sizeof(method));
        _call = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        if constexpr (std::is_base_of_v<LivenessCarrier, T>) {
            if (target) _liveness = static_cast<const LivenessCarrier*>(target)->GetLiveness();
        }
    }

    // Any callable. (A capture-less lambda alone converts to a free function instead, and compares
    // equal to that function.)
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_convertible_v<F, R (*)(Args...)>>>
    Delegate(F&& f)
        : _call(std::forward<F>(f)), _kind(Kind::Callable), _target(nullptr), _id(NextId()) {}

    // Any callable, capture-less or not, whose `owner` is held weakly like a member delegate's target.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& f, const LivenessCarrier* owner)
        : _call(std::forward<F>(f)), _kind(Kind::Callable), _target(nullptr), _id(NextId()) {
        if (owner) _liveness = owner->GetLiveness();
    }

    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_call); }

    // False once a weakly held target object has been destroyed; true for unbound delegates.
    bool IsTargetAlive() const {
        return !_liveness || _liveness->alive.load(std::memory_order_acquire);
    }

    bool operator==(const Delegate& o) const {
        if (_kind != o._kind) return false;
        switch (_kind) {
            case Kind::Empty: return true;
            case Kind::Free: return _method == o._method;
            case Kind::Member: return _target == o._target && _method == o._method;
            case Kind::Callable: return _id == o._id;
        }
        return false;
    }
    bool operator!=(const Delegate& o) const { return !(*this == o); }

private:
    enum class Kind { Empty, Free, Member, Callable };
    static unsigned long long NextId() {
        static std::atomic<unsigned long long> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::function<R(Args...)> _call;
    Kind _kind = Kind::Empty;
    const void* _target = nullptr;
    std::array<unsigned char, 16> _method{};
    unsigned long long _id = 0;
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace Engine
