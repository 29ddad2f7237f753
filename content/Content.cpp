/*
 * Makes the game's content known to the engine and game registries before scenes are loaded. Data
 * classes and physics layers come first, then templates and scenes, then the vehicle and interface
 * content, with the translation table read at the end. Scenes are handed over as builder
 * functions, so their objects are made when a scene is loaded and not here.
 */
#include "content/Content.h"

#include "content/Cameras/CameraDataClasses.h"
#include "content/PhysicsLayers.h"
#include "content/Scenes/AIDemoScene.h"
#include "content/Scenes/FirstScene.h"
#include "content/Scenes/GarageScene.h"
#include "content/Scenes/MainMenuScene.h"
#include "content/Scenes/RacingScene.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Scenes/TrackScenes.h"
#include "content/Scenes/VehicleYardScene.h"
#include "content/Templates/CrasherTemplates.h"
#include "content/Templates/EffectTemplates.h"
#include "content/Templates/GroundDetectionTemplate.h"
#include "content/Templates/PropTemplates.h"
#include "content/UI/CategoryThumbnails.h"
#include "content/UI/GlobalUI.h"
#include "content/UI/MainMenuTemplates.h"
#include "content/UI/Thumbnails.h"
#include "content/UI/Translations.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Scenes/SceneManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/ScriptableObjects/RegisterDataAssetClasses.h"
#include "orvik/Balance/RegisterSettingsClasses.h"

namespace Content {

void RegisterAll() {
    Korvanta::RegisterDataAssetClasses();
    Orvik::RegisterSettingsClasses();
    RegisterCameraDataClasses();
    // Layer names and collision pairs are global physics state. Running this again writes the same
    // values, so a repeated registration leaves them unchanged.
    PhysicsLayers::SetUp();
    RegisterGroundDetectionTemplate();
    RegisterEffectTemplates();
    RegisterPropTemplates();
    RegisterCrasherTemplates();
    // The last argument is the build index. The first three are written out here, while the test
    // track, AI demo and vehicle yard carry theirs as constants; a new scene needs an index that
    // none of these uses.
    Engine::SceneManager::Register(Korvanta::GlobalSceneManager::FirstScene, BuildFirstScene, 0);
    Engine::SceneManager::Register(Korvanta::GlobalSceneManager::MainScene, BuildMainMenuScene, 1);
    Engine::SceneManager::Register(Korvanta::GlobalSceneManager::RacingScene, BuildRacingScene, 2);
    Engine::SceneManager::Register(TestTrack::SceneName, BuildTestTrackScene, TestTrack::BuildIndex);
    Engine::SceneManager::Register(AIDemo::SceneName, BuildAIDemoScene, AIDemo::BuildIndex);
    Engine::SceneManager::Register(VehicleYard::SceneName, BuildVehicleYardScene, VehicleYard::BuildIndex);
    // The garage has no build index: it is found by its key, which the main menu must use to load
    // it.
    Engine::Addressables::RegisterScene(GarageSceneKey, BuildGarageScene);
    RegisterTrackScenes();
    RegisterVehicleTemplates();
    GlobalUI::Register();
    CategoryThumbnails::Register();
    MainMenuTemplates::Register();
    Thumbnails::Register();
    Translations::Load();
}

}  // namespace Content
