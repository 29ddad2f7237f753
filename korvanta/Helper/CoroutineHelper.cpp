/*
 * Registers one component as the shared runner and forwards routines to it, so callers need no
 * component of their own.
 */
#include "korvanta/Helper/CoroutineHelper.h"

#include "engine/Core/Log.h"
#include "engine/Objects/Ref.h"

namespace Korvanta::Helper {

namespace {
Engine::Ref<CoroutineHelper> g_instance;
}  // namespace

void CoroutineHelper::Init() { g_instance = this; }

CoroutineHelper* CoroutineHelper::Instance() { return g_instance.Get(); }

Engine::RoutineHandle CoroutineHelper::_StartCoroutine(Engine::Routine routine) {
    CoroutineHelper* runner = g_instance.Get();
    if (!runner) {
        Engine::Log::Error("CoroutineHelper: no shared routine runner has been initialised; the routine was not started");
        // Callers can test this handle and do the work themselves, as AddressableInstantiateHelper
        // does when it releases a load at once.
        return {};
    }
    return runner->StartRoutine(std::move(routine));
}

}  // namespace Korvanta::Helper
