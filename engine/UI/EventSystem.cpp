/*
 * Answers pointer queries through one replaceable process-wide function; the first access to it
 * also registers the reset hook that empties it.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
EventSystem::PointerOverTest& Test() {
    static EventSystem::PointerOverTest test;
    static const int hook = RegisterResetHook([] { Test() = nullptr; });
    (void)hook;
    return test;
}
}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto& test = Test();
    return test ? test(pointerId) : false;
}

void EventSystem::SetPointerOverTest(PointerOverTest test) { Test() = std::move(test); }

}  // namespace Engine
