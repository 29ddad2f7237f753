#include "orvik/Balance/RegisterSettingsClasses.h"

#include "engine/Storage/Resources.h"
#include "orvik/Balance/LayerSettings.h"
#include "orvik/Balance/Settings.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"

namespace Orvik {

void RegisterSettingsClasses() {
    Engine::Resources::RegisterClass<Settings>("Settings");
    Engine::Resources::RegisterClass<LayerSettings>("LayerSettings");
    Engine::Resources::RegisterClass<BaseAIConfigAsset>("BaseAIConfigAsset");
}

}  // namespace Orvik
