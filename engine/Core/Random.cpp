#include "engine/Core/Random.h"

#include "engine/Runtime/EngineReset.h"

namespace Engine {

RandomStream& Random::Stream() {
    static RandomStream stream(0);
    // A fresh engine starts the shared stream from seed 0 again, so tests do not depend on order.
    static const int resetHook = RegisterResetHook([] { stream.InitState(0); });
    (void)resetHook;
    return stream;
}

}  // namespace Engine
