#include "korvanta/Core/ReferenceManager.h"

namespace Korvanta {

namespace {
// A Ref, so that an instance destroyed with its scene object reads as none.
Engine::Ref<ReferenceManager> g_instance;
}  // namespace

ReferenceManager* ReferenceManager::Instance() { return g_instance.Get(); }

void ReferenceManager::SetInstance(ReferenceManager* instance) { g_instance = instance; }

void ReferenceManager::Init() {
    if (g_instance) return;
    g_instance = this;
}

}  // namespace Korvanta
