/*
 * Creates the garage's root object with its GarageManager, then has GarageHall build the rest of
 * the scene.
 */
#include "content/Scenes/GarageScene.h"

#include "content/Visuals/GarageHall.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/GarageManager.h"

namespace Content {

void BuildGarageScene(Engine::Scene) {
    Engine::SceneObject::Create("GarageManager")->AddComponent<Korvanta::GarageManager>();
    GarageHall::Build();
}

}  // namespace Content
