#pragma once

#include <string>

#include "korvanta/Core/AdditiveSceneLoader.h"

namespace Korvanta {

// The racing scene's loader of the active race's two track scenes: the base scene first, then the
// additive scene, as addressable scenes. Once both have arrived the base scene becomes the active
// scene, so that what the race creates at run time lives with the track.
class TrackLoadSceneManager : public AdditiveSceneLoader {
public:
    // The active race's scenes in load order; no race active: nothing to load.
    void InitSceneNames() override;
    void OnAdditiveScenesLoaded() override;

    const std::string& BaseSceneName() const { return _baseSceneName; }
    const std::string& BaseAdditiveSceneName() const { return _baseAdditiveSceneName; }

private:
    // Run-time state.
    std::string _baseSceneName;
    std::string _baseAdditiveSceneName;
};

}  // namespace Korvanta
