#include "content/Scenes/GarageScene.h"

#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/GarageManager.h"

namespace Content {

void BuildGarageScene(Engine::Scene) {
    Engine::SceneObject::Create("GarageManager")->AddComponent<Korvanta::GarageManager>();
}

}  // namespace Content
