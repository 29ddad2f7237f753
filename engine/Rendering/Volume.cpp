/*
 * Counts enabled volumes, so AnyActive can answer without a search.
 */
#include "engine/Rendering/Volume.h"

namespace Engine {

namespace {
int g_active = 0;
}

bool Volume::AnyActive() { return g_active > 0; }
void Volume::OnEnable() { ++g_active; }
void Volume::OnDisable() { --g_active; }

}  // namespace Engine
