#pragma once

#include <atomic>

namespace Engine {

// Shared between an object and every holder that points at it (checked references, delegates,
// routines). It outlives the object, so a holder can always ask whether the object is still there.
struct Liveness {
    std::atomic<bool> alive{true};
};

}  // namespace Engine
