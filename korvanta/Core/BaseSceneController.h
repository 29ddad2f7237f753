#pragma once

#include "engine/Objects/Component.h"
#include "korvanta/Interface/IInit.h"
#include "korvanta/ScriptableObjects/BaseSceneName.h"

namespace Korvanta {

// Marks a base scene (a track's place or the garage's showroom) so that the game knows where it
// is: Init writes the scene's name into the global variables.
class BaseSceneController : public Engine::Component, public IInit {
public:
    // Designer-set.
    Common::BaseSceneName baseSceneName = Common::BaseSceneName::Showroom;

    void Init() override;
};

}  // namespace Korvanta
