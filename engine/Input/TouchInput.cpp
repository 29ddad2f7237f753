/*
 * Keeps the active touches in one function-local static list that each SetActiveTouches call
 * replaces whole; the first access also registers a reset hook that empties the list.
 */
#include "engine/Input/TouchInput.h"

#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
std::vector<Touch>& Touches() {
    static std::vector<Touch> touches;
    static const int hook = RegisterResetHook([] { Touches().clear(); });
    (void)hook;
    return touches;
}
}  // namespace

int TouchInput::ActiveTouchCount() { return static_cast<int>(Touches().size()); }

Touch TouchInput::GetActiveTouch(int index) {
    auto& t = Touches();
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

void TouchInput::SetActiveTouches(std::vector<Touch> touches) { Touches() = std::move(touches); }

}  // namespace Engine
