/*
 * Ties the class names "Settings" and "LayerSettings" to their types; must run before assets of
 * these classes are loaded by name.
 */
#include "orvik/Balance/RegisterSettingsClasses.h"

#include "engine/Storage/Resources.h"
#include "orvik/Balance/LayerSettings.h"
#include "orvik/Balance/Settings.h"

namespace Orvik {

void RegisterSettingsClasses() {
    Engine::Resources::RegisterClass<Settings>("Settings");
    Engine::Resources::RegisterClass<LayerSettings>("LayerSettings");
}

}  // namespace Orvik
