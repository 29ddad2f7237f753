#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/ScriptableObjects/BaseSceneName.h"

namespace Korvanta {

// Names the base scene it sits in (a track, or the garage's showroom) to the rest of the game.
class BaseSceneController : public Engine::Component, public IInit {
public:
    // Designer-set.
    Common::BaseSceneName baseSceneName = Common::BaseSceneName::Showroom;

    // The scene's name becomes the global variables' current base scene.
    void Init() override;
};

}  // namespace Korvanta
