#include "content/Scenes/GarageScene.h"

#include "content/Content.h"
#include "content/Culling/SceneCulling.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/Core/GarageManager.h"

namespace Content {

void BuildGarageScene(Engine::Scene) {
    Engine::SceneObject::Create("GarageManager")->AddComponent<Korvanta::GarageManager>();
    Engine::Camera* camera = GarageHall::Build();
    SceneCulling::AddCuller(*camera);
    // Where the garage's camera goes round the stand: the hall and the open apron in front of it,
    // up to above the walls.
    SceneCulling::AddSceneCuller(GarageSceneKey, {{"Hall Cells", {-9.0f, 0.0f, -12.0f}, {}, {18.0f, 6.0f, 21.0f}, {3.0f, 3.0f}}});
}

}  // namespace Content
