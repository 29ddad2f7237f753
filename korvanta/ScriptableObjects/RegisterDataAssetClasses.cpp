/*
 * Gives the engine's Resources the data asset classes of the game, each under a text name. Loaders
 * such as GlobalVariablesHolderSO::Instance() get their assets through the same Resources, so this
 * belongs before the first load of such an asset. A new data asset class needs its own line here.
 */
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"

#include "engine/CameraRig/NoiseProfile.h"
#include "engine/Storage/Resources.h"
#include "korvanta/Camera/NitroNoiseProfile_SO.h"
#include "korvanta/Common/RegisterVariableClasses.h"
#include "korvanta/CustomCulling/CullingBakeSO.h"
#include "korvanta/CustomCulling/CullingSettings_SO.h"
#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllQualityLevelsHolderSO.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/AllVehiclesHolderSO.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GarageSO.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/GlobalVariablesHolderSO.h"
#include "korvanta/ScriptableObjects/QualityLevelSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigIntSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Korvanta {

// Each name repeats the class name without its namespace. It is plain text that the compiler does
// not compare with the type, so renaming a class leaves the name as it was.
void RegisterDataAssetClasses() {
    using Engine::Resources;
    Resources::RegisterClass<SaveManager>("SaveManager");
    Resources::RegisterClass<GlobalVariablesHolderSO>("GlobalVariablesHolderSO");
    Resources::RegisterClass<AllVehiclesHolderSO>("AllVehiclesHolderSO");
    Resources::RegisterClass<VehicleDatabaseSO>("VehicleDatabaseSO");
    Resources::RegisterClass<AllRacesHolderSO>("AllRacesHolderSO");
    // Categories and races are assets of their own, which the database and the categories refer
    // to, so they are registered beside AllRacesHolderSO.
    Resources::RegisterClass<RaceCategoryListHolderSO>("RaceCategoryListHolderSO");
    Resources::RegisterClass<RaceSO>("RaceSO");
    Resources::RegisterClass<AnalyticsVariablesSO>("AnalyticsVariablesSO");
    Resources::RegisterClass<GarageSO>("GarageSO");
    Resources::RegisterClass<GeneralProjectSettingsSO>("GeneralProjectSettingsSO");
    Resources::RegisterClass<ActiveRaceHolderSO>("ActiveRaceHolderSO");
    Resources::RegisterClass<RemoteConfigHolderSO>("RemoteConfigHolderSO");
    Resources::RegisterClass<RemoteConfigIntSO>("RemoteConfigIntSO");
    Resources::RegisterClass<CullingBakeSO>("CullingBakeSO");
    Resources::RegisterClass<CullingSettings_SO>("CullingSettings_SO");
    // The preset and the list that refers to presets are separate classes, and both need an entry.
    Resources::RegisterClass<QualityLevelSO>("QualityLevelSO");
    Resources::RegisterClass<AllQualityLevelsHolderSO>("AllQualityLevelsHolderSO");
    // A class of the engine, registered here with the game's own.
    Resources::RegisterClass<Engine::NoiseProfile>("NoiseProfile");
    Resources::RegisterClass<Camera::NitroNoiseProfile_SO>("NitroNoiseProfile_SO");
    // The Common classes have their own function; calling it here lets one call cover both groups.
    Common::RegisterVariableClasses();
}

}  // namespace Korvanta
