#include "orvik/Balance/B.h"

#include "engine/Objects/Ref.h"
#include "engine/Storage/Resources.h"
#include "orvik/Balance/Settings.h"

namespace Orvik {

namespace {
Engine::Ref<Orvik::Settings> g_settings;
}

Orvik::Settings* B::Settings() {
    if (!g_settings) g_settings = Engine::Resources::Load<Orvik::Settings>(Orvik::Settings::AssetName);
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
