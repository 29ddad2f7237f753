#include "engine/Core/Random.h"

#include "engine/Core/ResetHooks.h"

namespace Engine {

RandomStream& Random::Stream() {
    static RandomStream stream(0);
    // A fresh engine starts the shared stream from seed 0 again, so tests do not depend on order.
    static const int resetHook = ResetHooks::Register([] { stream.InitState(0); });
    (void)resetHook;
    return stream;
}

}  // namespace Engine
