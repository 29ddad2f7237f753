#include "content/Scenes/RacingScene.h"

#include "content/UI/RacingScreens.h"
#include "engine/Objects/SceneObject.h"
#include "korvanta/InRace/RacingManager.h"

namespace Content {

void BuildRacingScene(Engine::Scene) {
    Engine::SceneObject::Create("RacingManager")->AddComponent<Korvanta::RacingManager>();
    RacingScreens::Build();
}

}  // namespace Content
