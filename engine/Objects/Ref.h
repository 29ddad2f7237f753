#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/Objects/Object.h"

namespace Engine {

// Checked reference to an Engine::Object: reads as null once the object has been destroyed.
// This is the only way to keep a pointer to something that can be destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Reset(obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other._ptr), _liveness(other._liveness) {}

    Ref& operator=(T* obj) { Reset(obj); return *this; }
    Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

    T* Get() const { return (_liveness && _liveness->alive.load(std::memory_order_acquire)) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Identity, not liveness: two Refs to one destroyed object still compare equal.
    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(_ptr) == static_cast<const void*>(o._ptr) && _liveness == o._liveness; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    void Reset(T* obj) {
        _ptr = obj;
        if (obj) {
            _liveness = static_cast<const Object*>(obj)->GetLiveness();
        } else {
            _liveness.reset();
        }
    }

private:
    template <class U> friend class Ref;
    T* _ptr = nullptr;
    std::shared_ptr<Liveness> _liveness;
};

}  // namespace Engine
