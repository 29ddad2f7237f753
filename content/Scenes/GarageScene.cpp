#include "content/Scenes/GarageScene.h"

#include "content/Templates/CrasherTemplates.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "korvanta/Core/GarageManager.h"
#include "korvanta/InRace/BaseSceneController.h"

namespace Content {

void BuildGarageScene(Engine::Scene) {
    GarageHall::Build();
    auto* place = Engine::SceneObject::Create("Vehicle Place");
    place->GetTransform()->SetPosition(GarageHall::VehiclePlace());

    auto* crash = Engine::SceneObject::Create("Garage Crash Manager")->AddComponent<Korvanta::GarageCrashManager>();
    crash->crashers = CrasherTemplateKeys();
    auto* scene = Engine::SceneObject::Create("Base Scene")->AddComponent<Korvanta::BaseSceneController>();
    scene->baseSceneName = Korvanta::Common::BaseSceneName::Showroom;

    auto* garage = Engine::SceneObject::Create("GarageManager")->AddComponent<Korvanta::GarageManager>();
    garage->spawnPoint = place->GetTransform();
    garage->garageCrashManager = crash;
    garage->baseSceneController = scene;
}

}  // namespace Content
