#include "orvik/Balance/B.h"

#include "engine/Objects/Ref.h"
#include "engine/Runtime/EngineReset.h"
#include "engine/Storage/Resources.h"
#include "orvik/Balance/Settings.h"

namespace Orvik {

namespace {
Engine::Ref<Orvik::Settings> g_settings;
// A missing asset is reported once: the settings are read from per-step paths, which would
// otherwise reload the file and log again every step. An engine reset gives it another try.
bool g_loadFailed = false;
const int g_resetHook = Engine::RegisterResetHook([] { g_loadFailed = false; });
}  // namespace

Orvik::Settings* B::Settings() {
    (void)g_resetHook;
    if (!g_settings && !g_loadFailed) {
        g_settings = Engine::Resources::Load<Orvik::Settings>(Orvik::Settings::AssetName);
        g_loadFailed = !g_settings;
    }
    return g_settings.Get();
}

Orvik::GameSettings* B::GameSettings() {
    Orvik::Settings* s = Settings();
    return s ? &s->GameSettings : nullptr;
}

Orvik::ResourcesSettings* B::ResourcesSettings() {
    Orvik::Settings* s = Settings();
    return s ? &s->ResourcesSettings : nullptr;
}

}  // namespace Orvik
