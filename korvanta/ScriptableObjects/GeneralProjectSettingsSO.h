#pragma once

#include <cstdint>

#include "engine/Storage/ScriptableObject.h"

namespace Korvanta {

// Project settings (a plain data asset, not saved).
class GeneralProjectSettingsSO : public Engine::ScriptableObject {
public:
    // Build index of the scene the start-up loads after the boot scene: 1 (the main menu) normally,
    // 2 when a race is started straight into the racing scene. A run-time value, not read from the
    // asset's file.
    std::int32_t StartSceneIdForPlayHelper() const { return _startSceneIdForPlayHelper; }
    void SetStartSceneIdForPlayHelper(std::int32_t buildIndex) { _startSceneIdForPlayHelper = buildIndex; }

    // A race started straight into the racing scene does not unlock the next race on a win.
    bool IsRaceStartedFromHelper() const { return _startSceneIdForPlayHelper == 2; }

private:
    // run time
    std::int32_t _startSceneIdForPlayHelper = 1;
};

}  // namespace Korvanta
