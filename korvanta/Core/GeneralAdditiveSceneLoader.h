#pragma once

#include <string>

#include "korvanta/Core/AdditiveSceneLoader.h"

namespace Korvanta {

// Loads one addressable scene and makes it the active scene once it has arrived. The main menu
// loads the garage with it.
class GeneralAdditiveSceneLoader : public AdditiveSceneLoader {
public:
    // editor
    std::string sceneNameToLoad;

    void InitSceneNames() override;
    void OnAdditiveScenesLoaded() override;
};

}  // namespace Korvanta
