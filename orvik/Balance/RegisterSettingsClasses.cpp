/*
 * Ties each data-asset class to the string under which the resource loader finds it, so it has to
 * run before an asset of one of these classes is loaded by class name. The string, not the C++
 * name, is what a lookup has to match.
 */
#include "orvik/Balance/RegisterSettingsClasses.h"

#include "engine/Storage/Resources.h"
#include "orvik/Balance/LayerSettings.h"
#include "orvik/Balance/Settings.h"
#include "orvik/GamePlay/AI/BaseAIConfigAsset.h"
#include "orvik/GamePlay/AI/DriftAIConfigAsset.h"
#include "orvik/GamePlay/AI/PursuitAIConfigAsset.h"
#include "orvik/GamePlay/AI/RaceAIConfigAsset.h"

namespace Orvik {

void RegisterSettingsClasses() {
    Engine::Resources::RegisterClass<Settings>("Settings");
    Engine::Resources::RegisterClass<LayerSettings>("LayerSettings");
    Engine::Resources::RegisterClass<BaseAIConfigAsset>("BaseAIConfigAsset");
    Engine::Resources::RegisterClass<RaceAIConfigAsset>("RaceAIConfigAsset");
    Engine::Resources::RegisterClass<DriftAIConfigAsset>("DriftAIConfigAsset");
    Engine::Resources::RegisterClass<PursuitAIConfigAsset>("PursuitAIConfigAsset");
}

}  // namespace Orvik
